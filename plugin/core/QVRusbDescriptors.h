// The USB descriptor mirror: the standard device descriptor fields plus what
// the device link keeps per device (vendor, product, location). Shared by the
// capability block of g and the request/answer record, so it follows the
// record's packing.
#pragma once
#include <cstdint>

#pragma pack(push, 4)

struct QVR_IOUSBEndpointDescriptor {
  uint8_t bLength;
  uint8_t bDescriptorType;
  uint8_t bEndpointAddress;
  uint8_t bmAttributes;
  uint16_t wMaxPacketSize;
  uint8_t bInterval;
  uint8_t pad;
};

struct QVR_IOUSBInterfaceDescriptor {
  uint8_t bLength;
  uint8_t bDescriptorType;
  uint8_t bInterfaceNumber;
  uint8_t bAlternateSetting;
  uint8_t bNumEndpoints;
  uint8_t bInterfaceClass;
  uint8_t bInterfaceSubClass;
  uint8_t bInterfaceProtocol;
  uint8_t iInterface;
  uint8_t pad;
  QVR_IOUSBEndpointDescriptor endpoints[16];
};

struct QVR_IOUSBConfigurationDescriptor {
  uint8_t bLength;
  uint8_t bDescriptorType;
  uint16_t wTotalLength;
  uint8_t bNumInterfaces;
  uint8_t bConfigurationValue;
  uint8_t iConfiguration;
  uint8_t bmAttributes;
  uint8_t MaxPower;
  uint8_t pad;
  QVR_IOUSBInterfaceDescriptor interfaces[5];
};

struct customerUSB_StringStruct {
  uint8_t bLength;
  uint8_t bDescriptorType;
  uint8_t bString;
};

struct QVR_IOUSBDeviceDescriptor {
  uint8_t bLength;
  uint8_t bDescriptorType;
  uint16_t bcdUSB;
  uint8_t bDeviceClass;
  uint8_t bDeviceSubClass;
  uint8_t bDeviceProtocol;
  uint8_t bMaxPacketSize0;
  uint16_t idVendor;
  uint16_t idProduct;
  uint16_t bcdDevice;
  uint8_t iManufacturer;
  uint8_t iProduct;
  uint8_t iSerialNumber;
  uint32_t locationID;  // IOKit location of the device; 0 = none
  customerUSB_StringStruct strings[3];
  uint8_t bNumConfigurations;
  uint8_t pad;
  QVR_IOUSBConfigurationDescriptor configurations[3];
};

#pragma pack(pop)
