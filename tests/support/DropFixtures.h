#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace kf::test {

// What people drop on the window: videos of two containers, a still image, a text file and a
// folder, made once per test program.
struct DropFixtures {
    QTemporaryDir dir;
    QStringList videos; // three one-second MP4 clips with indexed frames
    QString matroskaVideo;
    QString image;
    QString text;
    QString folder;

    // False (after a warning) when something could not be made.
    bool make();
};

} // namespace kf::test
