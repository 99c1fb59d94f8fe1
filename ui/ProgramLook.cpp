#include "ProgramLook.h"

#include <QApplication>
#include <QStyle>

namespace brivanto {

bool useProgramLook() {
    return QApplication::setStyle(QStringLiteral("Windows")) != nullptr;
}

} // namespace brivanto
