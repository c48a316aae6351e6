// The plug-in's door to the device-services bundle: the dispatcher, one
// wrapper per service number, and the plug-in's side of every exchange.
#pragma once
#include "platform/sdk/SPTypes.h"
#include "plugin/core/QVR_KorvelixStruct.h"

// The second copy of the record through which every exchange passes.
extern QVR_KorvelixStruct gQVR_Answer;

// Asks the bundle for the service whose number stands in QVR_serviceID of
// g->QVR_Answer. Does nothing while that number is 0. Fills the request
// header from the settings (emulation, device, series, USB slot, output
// method; a USB slot of 0 becomes 1 in the settings too) and runs the
// wrapper of that number; a number without a wrapper shows alert 146 and
// leaves the abort flag alone. The outcome is left in g->QVR_Answer, the
// abort flag CANCELED, QVR_USBPORT and, for some services, the port texts.
// May be re-entered by the wrappers (asking again, recoveries), to a bounded
// depth.
void QVR_pushKorvelix(SPPluginRef plugin);

// The wrappers, normally reached through QVR_pushKorvelix: presets, one
// exchange with the bundle, take-back and the service's reaction table.
// Service 1 finds the bundle and answers kQVR_ErrNoEntry when it is missing
// or has no entry; 9 and 11 do nothing while CANCELED is set; 10 does
// nothing unless the USB device or interface is open; 11 does nothing unless
// the output method is USB; 18 makes no exchange; 19 leaves an answer of 0
// (a bundle that does not know it) without reaction.
void QVR_pushService1(SPPluginRef plugin);
void QVR_pushService2(SPPluginRef plugin);
void QVR_pushService3(SPPluginRef plugin);
void QVR_pushService4(SPPluginRef plugin);
void QVR_pushService5(SPPluginRef plugin);
void QVR_pushService6(SPPluginRef plugin);
void QVR_pushService7(SPPluginRef plugin);
void QVR_pushService8(SPPluginRef plugin);
void QVR_pushService9(SPPluginRef plugin);
void QVR_pushService10(SPPluginRef plugin);
void QVR_pushService11(SPPluginRef plugin);
void QVR_pushService12(SPPluginRef plugin);
void QVR_pushService14(SPPluginRef plugin);
void QVR_pushService17(SPPluginRef plugin);
void QVR_pushService18(SPPluginRef plugin);
void QVR_pushService19(SPPluginRef plugin);

// The exchange shared by the wrappers: gQVR_Answer := g->QVR_Answer, one
// request through the loader, then the answer into both copies.
void QVR_exchangeWithBundle();

// Turns the answer's QVR_errorID into the reaction of `service`'s table
// (alerts, abort flag, asking again, recoveries).
void QVR_reactToAnswer(SPPluginRef plugin, int service);
