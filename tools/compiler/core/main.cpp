// senderac: the data compiler.
//   senderac build SOURCE OUTPUT   compile data/ into a data folder
//   senderac validate FOLDER       check a built data folder

#include "compiler.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Pictures are drawn with QPainter (fonts included), so a GUI application
    // object is needed; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    senderac::Problems problems;
    if (args.size() == 4 && args[1] == QLatin1String("build")) {
        QDir out(args[3]);
        QDir().mkpath(out.absolutePath());
        senderac::Build build(QDir(args[2]), out, problems);
        for (const senderac::Module &m : senderac::modules())
            if (m.build)
                m.build(build);
    } else if (args.size() == 3 && args[1] == QLatin1String("validate")) {
        senderac::Validate v(QDir(args[2]), problems);
        for (const senderac::Module &m : senderac::modules())
            if (m.validate)
                m.validate(v);
    } else {
        std::fprintf(stderr, "usage: senderac build SOURCE OUTPUT | senderac validate FOLDER\n");
        return 2;
    }
    problems.print();
    if (problems.count() > 0) {
        std::fprintf(stderr, "%d problem(s)\n", problems.count());
        return 1;
    }
    return 0;
}
