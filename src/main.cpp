#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kestrel Frames"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KF_VERSION));
    QTextStream out(stdout);
    out << "Kestrel Frames " << KF_VERSION << "\n";
    return 0;
}
