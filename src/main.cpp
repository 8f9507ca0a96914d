#include "cli/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    if (kf::cli::isCommandLineTask(argc, argv))
        return kf::cli::run(argc, argv);

    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "Kestrel Frames " << KF_VERSION << "\n";
    return 0;
}
