// Sending the panels of a device job to the device-services bundle, and
// moving the document folder into its archive.
#pragma once
#include "plugin/engine/QVRjob.h"

// Answers of the question before a panel is sent.
enum { kQVR_SendAnswerOK = 1, kQVR_SendAnswerCancel = 2 };

// Asks before a panel is sent when the job pauses between panels; OK at once
// otherwise. Before its first question the job takes its port or interface
// (service 19, nothing sent): a job that cannot have it asks nothing, the
// user is told why, CANCELED is set and the answer is Cancel.
ASInt32 QVR_askBeforeSending(QVRjob& job);

// Before panel `index` (from 0) of the `panels` a device job sends: the
// progress shows the panels sent so far, and a cancel the user asked for
// meanwhile (at a question, or while the last panel went out), or the job's
// folder removed meanwhile, stops the job as a failed send does: false
// then, with CANCELED set.
bool QVR_readyToSend(QVRjob& job, size_t index, size_t panels);

// A device job whose document folder was removed while it ran (with the
// archive it was moved into, or from processing while the plotter held a
// panel with XOFF) cannot send the panels whose plot files went with it:
// true, CANCELED set and nothing told yet (the job tells what reached the
// plotter as it ends). False, and nothing done, while the folder is there.
bool QVR_stopWhenFolderGone(QVRjob& job);

// Sends the plot file of pair 9 with the job ticket (service 17), panel
// `index` (from 0) of the `panels` the job sends; once it is sent, the
// progress shows it among the panels sent (the last one: all of them). A
// send stopped at once (25004), one the plotter held with XOFF for good
// (25001), one the plotter went away from (25003), or one a USB plotter
// stopped taking, stalled on or went away from (29008), leaves the panel
// cut (panelCut): part of it may have reached the plotter.
void QVR_sendPanel(QVRjob& job, size_t index, size_t panels);

// Sends the files the job wrote, in the order written, for device output;
// stops at the first failed send. Cancel at the pause question skips only
// that panel; a job that skipped any is not done whole (CANCELED is set
// once the others were sent), and its panels not sent are kept apart and
// told as a failed job's are.
void QVR_sendTiles(QVRjob& job);

// Once the job let go of the link: when the device answered that the
// plotter went away before then (25003), the panels handed to the line are
// in doubt and none counts as sent.
void QVR_doubtPanelsSent(QVRjob& job);

// A device job that stopped after it began to send tells how many of the
// panels it was asked for reached the plotter (or were handed to a line
// that cannot tell, or that one was stopped on its way), and what became of
// the plot files of the others, when it was asked for more than one, one
// was sent or some are in doubt: kept apart, or, where its folder was
// removed while it ran, gone with it (the others were then not sent).
void QVR_tellPanelsSent(const QVRjob& job);

// Moves the document folder into the document's archive (device output
// only); its references follow it, so a later panel is written (and the
// bundle reads) at the new place.
void QVR_archiveDocumentFolder(QVRjob& job);

// Tells the user, at the job's end, that panels it sent stay in processing
// because its folder could not be moved into the archive (a folder the user
// cannot write to): the next job of the drawing would take them for panels
// of a job that did not end. A folder removed while the job ran (with its
// archive) is told as such when every panel was sent: the panels sent
// reached the plotter, and no file of the job is left (a job that did not
// send them all told it with the panels sent).
void QVR_tellFolderNotArchived(const QVRjob& job);
