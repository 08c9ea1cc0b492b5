/*
 * Stores a copy of each notification in sending order and shows nothing on screen.
 */
#pragma once

#include <vector>

#include "ports/NotificationPort.h"

namespace quorla::fake {

class FakeNotifications final : public NotificationPort {
public:
    void send(const Notification& notification) override { sent.push_back(notification); }
    std::vector<Notification> sent;
};

}  // namespace quorla::fake
