#pragma once

#include <memory>

#include <fennisk/render_device.h>
#include <fennisk/fennisk_export.h>

namespace Fennisk {

// The one drawing device of the process, made on the host's window
// (REQUEST_WINDOW) with a REQUEST_WIDTH x REQUEST_HEIGHT back buffer. The
// host answers REQUEST_DEVICE with device.get().
class FENNISK_API vynDevice {
public:
    // Null when no usable device could be made: the reason has been shown
    // ("16-bit or more" for a palette desktop, "device creation failed"
    // otherwise) and the host should stop.
    std::unique_ptr<RenderDevice> device;
    // True: windowed presentation. The host flips it, then calls Release and
    // Reset.
    bool windowed;

    explicit vynDevice(bool start_windowed = true);
    // Uses the given device (tests pass a recording fake).
    explicit vynDevice(std::unique_ptr<RenderDevice> render_device, bool start_windowed = true);
    ~vynDevice();
    vynDevice(const vynDevice&) = delete;
    vynDevice& operator=(const vynDevice&) = delete;

    // Drops what depends on the presentation mode before Reset.
    void Release();
    // Switches to the presentation `windowed` asks for; a switch that fails
    // keeps the old mode and sets `windowed` back to match it.
    void Reset();
    // Applies the fixed states.
    void InitState();
};

}  // namespace Fennisk
