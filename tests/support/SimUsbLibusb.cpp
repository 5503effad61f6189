// The libusb-1.0 functions the configuration program calls, answered by the simulated bus.
#include "SimUsbBus.h"

#include <libusb.h>

extern "C" {

// No real context exists. The caller gets null, and every function here ignores the context it is
// given, because all state lives in the single bus instance.
int LIBUSB_CALL libusb_init(libusb_context **context)
{
    if (context)
        *context = nullptr;
    return SimUsbBus::instance().onInit();
}

void LIBUSB_CALL libusb_exit(libusb_context *)
{
    // Counted by the bus against its init calls.
    SimUsbBus::instance().onExit();
}

libusb_device_handle *LIBUSB_CALL libusb_open_device_with_vid_pid(libusb_context *,
                                                                  uint16_t vendor_id,
                                                                  uint16_t product_id)
{
    // The vendor id is not checked here; it is passed on to the bus as given.
    return SimUsbBus::instance().onOpen(vendor_id, product_id);
}

void LIBUSB_CALL libusb_close(libusb_device_handle *dev_handle)
{
    SimUsbBus::instance().onClose(dev_handle);
}

int LIBUSB_CALL libusb_set_auto_detach_kernel_driver(libusb_device_handle *dev_handle, int enable)
{
    return SimUsbBus::instance().onSetAutoDetach(dev_handle, enable);
}

int LIBUSB_CALL libusb_claim_interface(libusb_device_handle *dev_handle, int interface_number)
{
    return SimUsbBus::instance().onClaim(dev_handle, interface_number);
}

int LIBUSB_CALL libusb_release_interface(libusb_device_handle *dev_handle, int interface_number)
{
    return SimUsbBus::instance().onRelease(dev_handle, interface_number);
}

int LIBUSB_CALL libusb_control_transfer(libusb_device_handle *dev_handle, uint8_t request_type,
                                        uint8_t bRequest, uint16_t wValue, uint16_t wIndex,
                                        unsigned char *data, uint16_t wLength, unsigned int timeout)
{
    // All arguments, the data pointer included, are passed on unchanged.
    return SimUsbBus::instance().onControlTransfer(dev_handle, request_type, bRequest, wValue,
                                                   wIndex, data, wLength, timeout);
}

} // extern "C"
