// SPDX-License-Identifier: GPL-3.0-or-later
// An X server and a session bus of a test's own, for the built programs run
// as a user runs them: the server picks a free display and names it, so that
// parallel runs never clash, and nothing of the user's session (its display,
// its buses, its X authority) reaches the program.

#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QString>
#include <QTest>

#include <initializer_list>

namespace brivanto::testing {

// Waits, within a bound, until `ready` holds. The bound only keeps a broken
// run from hanging: a machine busy with the rest of the suite may take many
// seconds to start a server or a window manager.
template <typename Ready> bool waitFor(Ready ready, int boundMs = 60000) {
    QDeadlineTimer deadline(boundMs);
    while (!ready()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The first line `process` prints, or nothing when none comes within the bound.
inline QString firstLine(QProcess& process) {
    if (!waitFor([&] {
            process.waitForReadyRead(20);
            return process.canReadLine();
        }))
        return {};
    return QString::fromLatin1(process.readLine()).trimmed();
}

// Xvfb with a screen of `size` ("1600x1000x24"); the display it took (":N"),
// or nothing when it did not start.
inline QString startXvfb(QProcess& xserver, const QString& size) {
    xserver.start(QStringLiteral("Xvfb"),
                  {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                   QStringLiteral("0"), size, QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    if (!xserver.waitForStarted())
        return {};
    const QString display = firstLine(xserver);
    return display.isEmpty() ? QString() : u':' + display;
}

// This environment for a program on `display`, with `runtime` (a temporary
// folder, the owner's only) as its runtime folder, where a session bus would
// be found, and no bus named: the program finds none of the user's.
inline QProcessEnvironment sessionEnvironment(const QString& display, const QString& runtime) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.remove(QStringLiteral("XAUTHORITY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    env.remove(QStringLiteral("AT_SPI_BUS_ADDRESS"));
    return env;
}

// A session bus in `env`; its address, or nothing when it did not start.
inline QString startSessionBus(QProcess& bus, const QProcessEnvironment& env) {
    bus.setProcessEnvironment(env);
    bus.start(QStringLiteral("dbus-daemon"),
              {QStringLiteral("--session"), QStringLiteral("--nofork"),
               QStringLiteral("--print-address=1")});
    if (!bus.waitForStarted())
        return {};
    const QString address = firstLine(bus);
    return address.startsWith(QStringLiteral("unix:")) ? address : QString();
}

// What a screen reader's client said, and how it ended.
struct ClientRun {
    int exitCode = -1; // -1 when it crashed or outlived its bound
    QString report;
};

// A screen reader's client, `python` with `arguments`, in `env`. The client
// bounds its own waits; `boundMs` only keeps a hung one from outliving the
// test, and lets it clean up on its way out (Orca, if it started one).
inline ClientRun runClient(const QString& python, const QStringList& arguments,
                           const QProcessEnvironment& env, int boundMs) {
    QProcess client;
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(python, arguments);
    ClientRun run;
    if (!client.waitForStarted()) {
        run.report = client.errorString();
        return run;
    }
    const bool finished = client.waitForFinished(boundMs);
    if (!finished) {
        client.terminate();
        if (!client.waitForFinished(30000))
            client.kill();
        client.waitForFinished();
    }
    run.report = QString::fromUtf8(client.readAll());
    if (finished && client.exitStatus() == QProcess::NormalExit)
        run.exitCode = client.exitCode();
    return run;
}

// Ends each of `processes` that still runs.
inline void stopAll(std::initializer_list<QProcess*> processes) {
    for (QProcess* p : processes) {
        if (p->state() != QProcess::NotRunning) {
            p->terminate();
            if (!p->waitForFinished(3000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }
}

} // namespace brivanto::testing
