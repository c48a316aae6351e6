// The status codes (QVR_errorID) of the request/answer record: what the
// device-services bundle answers and what the plug-in's reaction tables
// test. The bundle and the plug-in are built apart and agree only on these
// numbers, so both name them from here. Codes the plug-in reacts to but no
// service of ours sets are named for the alert the plug-in shows for them.
#pragma once

enum {
  kQVR_NoAnswer = 0,                   // the bundle entry was never reached

  kQVR_ErrBundleStart = 21000,         // the bundle failed to start (alert 89)
  kQVR_ErrBundleStartOther = 21001,    // the bundle failed to start (alert 90)
  kQVR_ServiceOneAnswer = 21003,       // what the bundle answers to service 1
  kQVR_ErrNoEntry = 21004,             // bundle found, entry QVR_getKorvelixCS2 missing

  kQVR_ErrSystemList = 22002,          // the system's port or device list could not be read
  kQVR_ErrNoUSBSearch = 22003,         // USB devices cannot be searched
  kQVR_ErrUSBNotPrepared = 22004,      // the USB plotter could not be prepared
  kQVR_ErrUSBListEmpty = 22005,        // no device listed to choose from
  kQVR_ErrListNotPrepared = 22006,     // the port or device list could not be prepared
  kQVR_Success = 22007,
  kQVR_SuccessListed = 22008,          // the bundle's other two codes for success
  kQVR_SuccessListedOther = 22009,

  kQVR_ErrNoSerialPort = 23005,
  kQVR_ErrSerialList = 23008,          // listing the serial ports failed
  kQVR_ErrPathNotConvertible = 23009,  // a name or path too long to be converted

  // Serial open and line set-up; the plug-in tells them apart by their
  // offset from kQVR_ErrOpenFailed, so they stay consecutive.
  kQVR_ErrOpenFailed = 24001,
  kQVR_ErrPortNotPrepared = 24002,
  kQVR_ErrPortInUse = 24003,           // another program holds the serial port
  kQVR_ErrSettingsNotChanged = 24004,
  kQVR_ErrAttributesNotRead = 24005,
  kQVR_ErrAttributesNotSet = 24006,
  kQVR_ErrSpeedNotSet = 24007,
  kQVR_ErrHandshakeNotSet = 24008,
  kQVR_ErrPortNotEmptied = 24009,
  kQVR_ErrPortNotGivenUp = 24011,      // the serial port could not be given up
  kQVR_ErrExclusiveNotGivenUp = 24012, // the port's exclusive use could not be given up

  kQVR_ErrLineStuck = 25001,           // the line took no byte for too long (XOFF held, plotter gone quiet)
  kQVR_ErrWritingPort = 25002,         // a write failed, or no port is open
  // The serial line hung up before the port was let go: the plotter went
  // away, and how much of what the line took it received cannot be told.
  kQVR_ErrPlotterGone = 25003,
  // The program asked the device services to stop at once (a second
  // interrupt): the work under way ended part way, and the job says what
  // became of it.
  kQVR_ErrStopped = 25004,

  kQVR_ErrHardClipPartialWrite = 27003,  // the hard-clip query was only partly sent
  kQVR_ErrHardClipSilent = 27004,      // the plotter did not answer the hard-clip query
  kQVR_ErrHardClipReply = 27005,       // a hard-clip answer that is not valid
  kQVR_ErrHardClipCut = 27006,         // a hard-clip answer that stopped part way
  kQVR_ErrHardClipTimeout = 27007,     // the hard-clip query timed out
  kQVR_ErrNoBSDIn = 27010,             // no dial-in path for the serial port

  kQVR_ErrNoUSBInterface = 28002,      // no interface at the wanted location
  kQVR_ErrUSBConfigNotRead = 28003,
  kQVR_ErrUSBNotOpened = 28004,        // the device was found but not opened
  kQVR_ErrUSBConfigNotSet = 28005,
  kQVR_ErrUSBNotAnswering = 28006,     // the USB plotter stopped answering
  kQVR_ErrUSBNotConfigured = 28007,
  kQVR_ErrNoChosenSlot = 28008,        // no listed device is chosen
  kQVR_ErrUSBNotWhereExpected = 28009, // the plug-in resets and asks again
  kQVR_ErrUSBSetupStopped = 28013,     // the set-up stopped; the plug-in only aborts
  kQVR_ErrNoUSBOutput = 28015,         // USB output is not available
  kQVR_ErrNoUSBConnection = 28016,     // the USB connection could not be created
  kQVR_ErrNoUSBService = 28017,        // no USB service matches the plotter
  kQVR_ErrUSBInterfaceNotFound = 28018,
  kQVR_ErrUSBInterfaceNotReset = 28019,
  kQVR_ErrUSBResetNotNeeded = 28020,   // the plug-in takes it as success
  kQVR_ErrUSBNeedsReset = 28021,       // the plug-in resets the interface and asks again
  kQVR_ErrNoUSBDevice = 28022,         // no device of the wanted make and model

  kQVR_ErrUSBInterfaceLost = 29001,    // the plug-in sets the device up again
  kQVR_ErrUSBInterfaceNotOpened = 29002,
  kQVR_ErrUSBPipeBusy = 29005,
  kQVR_ErrUSBDeviceGone = 29006,
  kQVR_ErrUSBTryAgain = 29007,         // the plug-in repeats the request
  kQVR_ErrUSBWrite = 29008,            // a stall not cleared, a write that failed, no response

  kQVR_ErrTicket = 37001,
  kQVR_ErrTicketNoTerminator = 37003,
  kQVR_ErrTicketNoTool = 37004,

  // Reading and sending the plot file: the whole range is one failure to
  // the plug-in.
  kQVR_ErrPlotForkName = 38000,
  kQVR_ErrPlotOpen = 38001,
  kQVR_ErrPlotRead = 38004,
  kQVR_ErrLastPieceRead = 38007,
  kQVR_ErrPlotLast = 38009,
};
