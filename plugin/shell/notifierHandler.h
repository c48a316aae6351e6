// The eleven host notifiers of the plug-in and their handler.
#pragma once
#include "platform/sdk/SPMessages.h"

// Registers the notifiers in order and stops at the first failure, returning
// its code (0 when all are registered). Handles of the ones not registered
// stay null.
ASErr QVR_addNotifiers(SPInterfaceMessage* message);

// "AI Notifier"/"AI Notify": acts only while the palette exists. Keeps the
// three watched notifiers (selection, document changed, properties) as active
// as the selection notifier was on entry (or after the branch read it again);
// a selection change re-reads the selection and refreshes the palette.
// Returns 0.
ASErr QVR_goNotifier(AINotifierMessage* message);

// Switches the three watched notifiers on or off together.
void QVR_setWatchedNotifiers(ASBoolean active);
