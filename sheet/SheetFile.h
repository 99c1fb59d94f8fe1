// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sheet's file as Qt's PDF writer sees it: a device that writes through the
// file layer (text::NewFile) in runs of 64 KiB, so that the file appears, or
// replaces the one there, only when commit has it whole, and that tells in
// Italian, from the system's error numbers, why it could not.

#include "text/File.h"

#include <QIODevice>
#include <QString>

#include <optional>
#include <string>

namespace brivanto::sheet {

class SheetFile : public QIODevice {
public:
    // Open at once, under a temporary name beside `target` (links followed
    // already); see ok().
    explicit SheetFile(const std::string& target);

    // False once the file could not be made or has refused a write.
    bool ok() const { return !failure_; }
    // Why, in words that name the folder where that matters.
    QString reason() const;

    // The rest written, on the disk and in the target's place; false when that
    // failed, the target then as it was.
    bool commit();

    // Gives the file up: the temporary file goes at once, and nothing more is
    // written.
    void discard();

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool writePending();

    std::string target_;
    std::optional<text::NewFile> file_;
    std::string pending_;
    std::optional<text::NewFile::Failure> failure_;
};

} // namespace brivanto::sheet
