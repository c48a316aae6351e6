// Stopping a plot job and telling the user, the same way wherever the job
// stops: the abort flag, a beep, and the text in the host's alert.
#pragma once

// Sets CANCELED, beeps and, when `text` is not null, shows it in the host's
// alert. Whoever tells the user through the message dialog instead calls it
// without a text, before or after the dialog as that failure wants.
void QVR_stopJob(const char* text = nullptr);
