// Panel sizes of the sheet and roll formats of the Roland PNC-1000.
#pragma once

// For a customer format KVL_PlFormat of 105 to 116, sets the customer panel
// size KVL_PlXPAN by KVL_PlYPAN (points) to that format's; any other format
// leaves both as they are.
void QVRdefinePNC1000panel();
