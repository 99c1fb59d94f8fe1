// SPDX-License-Identifier: GPL-3.0-or-later
// The window and the desktop's message bus, on an X server of the test's own:
// without a session bus the window starts none (no bus of its own left behind,
// none named on the display for others to find); with one, it joins it, as a
// screen reader needs.

#include "tests/PrivateSession.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kProgram = QStringLiteral(BRIVANTO_PROGRAM);

// The dbus-daemon processes whose environment names `display`.
QStringList busesOn(const QString& display) {
    QStringList found;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "dbus-daemon")
            continue;
        QFile environ(QStringLiteral("/proc/") + pid + QStringLiteral("/environ"));
        if (environ.open(QIODevice::ReadOnly) &&
            environ.readAll().split('\0').contains("DISPLAY=" + display.toLatin1()))
            found << pid;
    }
    return found;
}

} // namespace

using namespace brivanto::testing;

class TestAppBus : public QObject {
    Q_OBJECT

    QProcess xserver;
    QProcessEnvironment env;
    QString display;
    QTemporaryDir runtime;

    QString run(const QString& tool, const QStringList& args,
                const QProcessEnvironment& environment) {
        QProcess p;
        p.setProcessEnvironment(environment);
        p.start(tool, args);
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
    }

    // The program, until its window is up and it has asked for a bus.
    void startProgram(QProcess& program, const QProcessEnvironment& environment) {
        program.setProcessEnvironment(environment);
        program.start(kProgram, {});
        QVERIFY(program.waitForStarted());
        QVERIFY2(waitFor([&] {
                     return run(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--pid"),
                                 QString::number(program.processId())},
                                environment)
                         .contains(QRegularExpression(QStringLiteral("^\\d+"),
                                                      QRegularExpression::MultilineOption));
                 }),
                 "the window did not come up");
        QTest::qWait(500);
    }

private slots:
    void initTestCase() {
        for (const char* tool : {"Xvfb", "xdotool", "xprop", "dbus-daemon", "dbus-send"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                QSKIP(qPrintable(QStringLiteral("needs %1").arg(QString::fromLatin1(tool))));
        QVERIFY(runtime.isValid());
        display = startXvfb(xserver, QStringLiteral("1024x768x24"));
        QVERIFY(!display.isEmpty());
        // A runtime folder of the test's own, with no bus in it.
        env = sessionEnvironment(display, runtime.path());
        // Qt then asks for the bus at its start, for a screen reader.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    }
    void cleanupTestCase() { stopAll({&xserver}); }

    void noBusStartedWithoutOne() {
        QProcess program;
        startProgram(program, env);
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        // None left running for the display, none named on it.
        QCOMPARE(busesOn(display), QStringList());
        const QString named = run(QStringLiteral("xprop"),
                                  {QStringLiteral("-root"), QStringLiteral("_DBUS_SESSION_BUS_PID"),
                                   QStringLiteral("_DBUS_SESSION_BUS_ADDRESS")},
                                  env);
        QVERIFY2(!named.contains(QStringLiteral(" = ")), qPrintable(named));
    }

    void sessionBusJoined() {
        QProcess bus;
        const QString address = startSessionBus(bus, env);
        QVERIFY(!address.isEmpty());
        QProcessEnvironment withBus = env;
        withBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        QProcess program;
        startProgram(program, withBus);
        // The bus's own list of its clients' processes holds the program.
        const QString names = run(QStringLiteral("dbus-send"),
                                  {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                   QStringLiteral("--dest=org.freedesktop.DBus"),
                                   QStringLiteral("/org/freedesktop/DBus"),
                                   QStringLiteral("org.freedesktop.DBus.ListNames")},
                                  withBus);
        bool joined = false;
        for (const QRegularExpressionMatch& name :
             QRegularExpression(QStringLiteral("\"(:[0-9.]+)\"")).globalMatch(names)) {
            const QString pid =
                run(QStringLiteral("dbus-send"),
                    {QStringLiteral("--session"), QStringLiteral("--print-reply"),
                     QStringLiteral("--dest=org.freedesktop.DBus"),
                     QStringLiteral("/org/freedesktop/DBus"),
                     QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"),
                     QStringLiteral("string:") + name.captured(1)},
                    withBus);
            joined = joined || pid.contains(QStringLiteral("uint32 %1").arg(program.processId()));
        }
        program.terminate();
        QVERIFY(program.waitForFinished(30000));
        bus.terminate();
        bus.waitForFinished();
        QVERIFY2(joined, qPrintable(names));
    }
};

QTEST_GUILESS_MAIN(TestAppBus)
#include "tst_app_bus.moc"
