// senderac: the data compiler.
//   senderac build SOURCE OUTPUT     compile data/ into a data folder
//   senderac validate FOLDER         check a built data folder
//   senderac phrases SOURCE LANGUAGE list what the language's dictionaries lack
//   senderac fill FOLDER OUTPUT      a copy of a built folder, its start-up
//                                    tables filled to their capacities

#include "compiler.h"
#include "fullsize.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void print(FILE *to, const QString &line) { std::fprintf(to, "%s\n", line.toUtf8().constData()); }

void runBuild(senderac::Build &build)
{
    for (const senderac::Module &m : senderac::modules())
        if (m.build)
            m.build(build);
}

// After a build: how much of each other language is still Castilian.
void reportMissing(const senderac::Build &build)
{
    for (const auto &[name, d] : build.dictionaries()) {
        if (d->castilian())
            continue;
        const int phrases = int(d->missing().size());
        const int templates = int(d->untranslatedTemplates().size());
        if (phrases + templates > 0)
            print(stdout, QStringLiteral("data/%1: %2 phrase(s) and %3 template(s) without translation, built in "
                                         "Castilian (senderac phrases lists them)")
                              .arg(d->source())
                              .arg(phrases)
                              .arg(templates));
    }
}

// The phrases command: per dictionary, the missing phrases ready to paste
// as "phrase | ", the templates with their Castilian above them as a
// comment, then the keys that nothing asked for.
void listPhrases(const senderac::Build &build, const QString &language)
{
    for (const auto &[name, d] : build.dictionaries()) {
        if (d->language() != language)
            continue;
        print(stdout, QStringLiteral("# data/%1: %2 phrase(s) without translation").arg(d->source()).arg(d->missing().size()));
        for (const QString &p : d->missing())
            print(stdout, p + QStringLiteral(" | "));
        const QStringList templates = d->untranslatedTemplates();
        print(stdout, QStringLiteral("# data/%1: %2 template(s) without translation").arg(d->source()).arg(templates.size()));
        for (const QString &k : templates) {
            print(stdout, QStringLiteral("# ") + d->templateText(k));
            print(stdout, k + QStringLiteral(" | "));
        }
        const QStringList unused = d->unused();
        print(stdout, QStringLiteral("# data/%1: %2 key(s) that nothing uses").arg(d->source()).arg(unused.size()));
        for (const QString &k : unused)
            print(stdout, k);
    }
}

} // namespace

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
        runBuild(build);
        reportMissing(build);
    } else if (args.size() == 3 && args[1] == QLatin1String("validate")) {
        senderac::Validate v(QDir(args[2]), problems);
        for (const senderac::Module &m : senderac::modules())
            if (m.validate)
                m.validate(v);
    } else if (args.size() == 4 && args[1] == QLatin1String("phrases")
               && senderac::languageFolders().mid(1).contains(args[3])) {
        // A build into a folder thrown away afterwards; its problems are
        // shown but the listing is the result.
        QTemporaryDir out;
        senderac::Build build(QDir(args[2]), QDir(out.path()), problems);
        build.alsoBuild(args[3]);
        runBuild(build);
        problems.print();
        listPhrases(build, args[3]);
        return 0;
    } else if (args.size() == 4 && args[1] == QLatin1String("fill")) {
        return senderac::fillToCapacity(args[2], args[3]);
    } else {
        std::fprintf(stderr, "usage: senderac build SOURCE OUTPUT | senderac validate FOLDER"
                             " | senderac phrases SOURCE catVal|galego|euskera | senderac fill FOLDER OUTPUT\n");
        return 2;
    }
    problems.print();
    if (problems.count() > 0) {
        std::fprintf(stderr, "%d problem(s)\n", problems.count());
        return 1;
    }
    return 0;
}
