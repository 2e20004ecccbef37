#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/serial_open_failure.h"
#include "platform/serial_port.h"

class QSerialPort;

namespace lec {

// A serial port over QSerialPort, on the event thread. Port n is the device
// serialDeviceName() names; a link there is followed to its device. A device
// that goes away while open (a USB adapter pulled, the far end of a
// pseudo-terminal gone) closes the port and raises comm_event::kDeviceLost once.
// A port that cannot be opened tells why through its sink, once for each new
// failure (OpenFailureNotes); the sink adds the line end.
class QtSerialPort : public SerialPort {
public:
    using OpenFailureSink = std::function<void(const std::string& line)>;

    explicit QtSerialPort(std::string appFolder, OpenFailureSink tell = {});
    ~QtSerialPort() override;
    QtSerialPort(const QtSerialPort&) = delete;
    QtSerialPort& operator=(const QtSerialPort&) = delete;

    void setPortNumber(int number) override { portNumber_ = number; }
    int portNumber() const override { return portNumber_; }
    void setSettings(const SerialSettings& settings) override { settings_ = settings; }
    const SerialSettings& settings() const override { return settings_; }

    // True at once when already open.
    bool open() override;
    void close() override;
    bool isOpen() const override;
    std::string lastError() const override { return lastError_; }

    int bytesWaiting() const override;
    std::string read() override;
    bool write(std::string_view bytes) override;

    void setEventHandler(std::function<void(int event)> handler) override {
        handler_ = std::move(handler);
    }
    void setArrivalHandler(std::function<void()> handler) override;

    // The device the port opened (after following links); empty when closed.
    const std::string& devicePath() const { return devicePath_; }

private:
    void received();
    // False when a handler destroyed this port.
    bool receivedEvents();
    bool reportArrival();
    // Lets the system hold the receive notification back until a whole
    // threshold's worth of characters is there.
    void wakeAtThreshold();
    void sent();
    void failed(int error);
    void openFailed(const std::string& name, OpenFailure failure);
    void lose(const std::string& why);
    // False when the handler destroyed this port.
    bool raise(int event);
    bool dispatch(const std::function<void()>& call);

    std::string appFolder_;
    OpenFailureSink tell_;
    OpenFailureNotes failureNotes_;
    int portNumber_ = 1;
    SerialSettings settings_;
    std::string lastError_;
    std::string devicePath_;
    std::function<void(int)> handler_;
    std::function<void()> arrivalHandler_;
    QSerialPort* port_;
    int dispatching_ = 0;
    int readMinimum_ = -1;  // the tty's VMIN as last set; -1 not set
    bool heldNone_ = true;  // nothing was buffered when last looked at
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class QtSerialPortFactory : public SerialPortFactory {
public:
    explicit QtSerialPortFactory(std::string appFolder, QtSerialPort::OpenFailureSink tell = {})
        : appFolder_(std::move(appFolder)), tell_(std::move(tell)) {}
    std::unique_ptr<SerialPort> createSerialPort() override;

private:
    std::string appFolder_;
    QtSerialPort::OpenFailureSink tell_;
};

}  // namespace lec
