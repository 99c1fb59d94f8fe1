// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box of the program goes through here, so that tests can answer
// and count them instead of a user.

#include <QString>

#include <functional>

class QWidget;

namespace brivanto {

struct Message {
    QString title;
    QString text;
};

// Shows a modal box with the text, the title, an OK button and no icon, and
// returns when it is closed. An empty title means the application's own.
void showMessage(QWidget* parent, const Message& message);

using MessageHandler = std::function<void(QWidget* parent, const Message& message)>;

// Replaces the handler for as long as the guard lives (tests only).
class ScopedMessageHandler {
public:
    explicit ScopedMessageHandler(MessageHandler handler);
    ~ScopedMessageHandler();
    ScopedMessageHandler(const ScopedMessageHandler&) = delete;
    ScopedMessageHandler& operator=(const ScopedMessageHandler&) = delete;

private:
    MessageHandler previous_;
};

} // namespace brivanto
