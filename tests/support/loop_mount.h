#pragma once

#include <QString>
#include <QTemporaryDir>

// A small file system of `type` ("ext4", "btrfs") made in an image file and
// mounted on a folder of its own while it lives. Only root may mount, and
// not every machine lets root (a container without loop devices);
// failure() then tells why, so the tests can skip.
class loop_mount {
public:
    loop_mount(QString const& type, int megabytes);
    ~loop_mount();

    loop_mount(loop_mount const&) = delete;
    loop_mount& operator=(loop_mount const&) = delete;

    // Empty where the file system is mounted.
    QString const& failure() const;
    // The mounted file system's top folder, which anyone may enter.
    QString folder() const;
    // Writes a file that takes every block left, as root may.
    void fill() const;

private:
    QTemporaryDir base;
    QString reason;
};
