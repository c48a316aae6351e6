// The item IDs of the port dialog ("QVR Port Dialog"), shared by its code
// and its tests. A title's label is the entry of the port dialog's string
// list with the same number (kQVR_PortStrings).
#pragma once

enum {
  kQVR_PRT_OK = 1,
  kQVR_PRT_Cancel = 2,
  kQVR_PRT_Default = 3,  // the model's default line settings

  // The popups and, left of each, its title.
  kQVR_PRT_MethodPopup = 4,  // output method: USB, serial, Centronics, file
  kQVR_PRT_PortPopup = 6,
  kQVR_PRT_StopBitsPopup = 7,
  kQVR_PRT_DataBitsPopup = 8,
  kQVR_PRT_ParityPopup = 9,
  kQVR_PRT_BaudPopup = 10,
  kQVR_PRT_HandshakePopup = 11,
  kQVR_PRT_MethodTitle = 12,
  kQVR_PRT_PortTitle = 13,
  kQVR_PRT_StopBitsTitle = 14,
  kQVR_PRT_DataBitsTitle = 15,
  kQVR_PRT_ParityTitle = 16,
  kQVR_PRT_BaudTitle = 17,
  kQVR_PRT_HandshakeTitle = 18,

  // The Xon and Xoff characters of a software handshake.
  kQVR_PRT_XonTitle = 19,
  kQVR_PRT_Xon = 20,
  kQVR_PRT_XoffTitle = 21,
  kQVR_PRT_Xoff = 22,
};
