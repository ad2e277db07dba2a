#pragma once

#include "style_file_writing.h"
#include "style_pack_writing.h"

#include "other_user.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <vector>

// The users and groups of a shared team folder, and the two writers of
// the application, for the tests that replace styles and packs.

inline gid_t const team = 4242;
inline gid_t const secret = 4343;
inline gid_t const deny = 4444;
inline other_user const team_member{5001, team, {team}};
inline other_user const colleague{5002, 5002, {}};
inline other_user const secret_member{5003, secret, {secret}};
// Writes in the team's folder, but is no member of secret.
inline other_user const team_writer{5004, 5004, {team}};
// In the team, but denied wherever the group deny is.
inline other_user const denied_member{5005, 5005, {team, deny}};
inline std::vector<other_user> const everyone{team_member, colleague, secret_member, team_writer, denied_member};

inline QString const new_style = QStringLiteral("<SL/>\n");

struct file_writer {
    char const* kind;
    char const* file_name;
    // The reason the style `text` was not written; empty when it was.
    std::function<QString(QString const& path, QString const& text)> write;
};

// A style and a pack are replaced the same way.
inline std::vector<file_writer> const writers{
    {"style", "look.costyle",
     [](QString const& path, QString const& text) {
         QString reason;
         return write_style_file(path, text, reason) ? QString() : reason;
     }},
    {"pack", "looks.costylepack",
     [](QString const& path, QString const& text) {
         QMap<QString, QString> const styles{{QStringLiteral("a.costyle"), text}};
         style_pack_result const result = write_style_pack(path, style_pack_entries(styles, QString()));
         return result.written() ? QString() : result.open_error + result.close_error + result.write_error;
     }},
};

inline QByteArray name_of(QString const& path)
{
    return QFile::encodeName(path);
}

inline struct stat status_of(QString const& path)
{
    struct stat status {};
    EXPECT_EQ(::lstat(name_of(path).constData(), &status), 0) << path.toStdString();
    return status;
}

inline QStringList part_files(QString const& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden);
}

// Letters a pack can't squeeze much, so its archive is as long as a style.
inline QString noise(int length)
{
    QString text;
    quint32 state = 1;
    for (int n = 0; n < length; ++n) {
        state = state * 1103515245u + 12345u;
        text.append(QLatin1Char(char('a' + (state >> 16) % 26)));
    }
    return text;
}
