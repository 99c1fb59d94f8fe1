#include "ui/MessageSeam.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace brivanto {
namespace {

void showModalBox(QWidget* parent, const Message& message) {
    const QString title =
        message.title.isEmpty() ? QGuiApplication::applicationDisplayName() : message.title;
    QMessageBox box(QMessageBox::NoIcon, title, message.text, QMessageBox::Ok, parent);
    box.exec();
}

MessageHandler& currentHandler() {
    static MessageHandler handler = showModalBox;
    return handler;
}

} // namespace

void showMessage(QWidget* parent, const Message& message) { currentHandler()(parent, message); }

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler)
    : previous_(std::move(currentHandler())) {
    currentHandler() = std::move(handler);
}

ScopedMessageHandler::~ScopedMessageHandler() { currentHandler() = std::move(previous_); }

} // namespace brivanto
