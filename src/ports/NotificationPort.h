#pragma once

#include "values/Notification.h"

namespace quorla {

// Sends desktop notifications.
class NotificationPort {
public:
    virtual ~NotificationPort() = default;
    virtual void send(const Notification& notification) = 0;
};

}  // namespace quorla
