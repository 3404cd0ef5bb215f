// Replays fuzz inputs through the fuzz target's entry point, without
// libFuzzer: the test suite runs the kept corpus in every build.
//   fuzz_replay FILE_OR_FOLDER...          replays every file
//   fuzz_replay --skip-unnamed FOLDER...   the same, leaving out the inputs
//                                          that name no reader (a grown corpus)
//   fuzz_replay --seeds DATA_FOLDER OUT    writes the seed inputs

#include "fuzz_entry.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    // Paths are taken before the fuzz folder becomes the current one.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    const bool skipUnnamed = argc > 1 && QByteArray(argv[1]) == "--skip-unnamed";
    if (skipUnnamed)
        args.removeFirst();
    fuzzInitialise();
    if (argc == 4 && QByteArray(argv[1]) == "--seeds") {
        const int n = writeFuzzSeeds(args[1], args[2]);
        std::printf("%d seeds\n", n);
        return n > 0 ? 0 : 1;
    }
    QStringList files;
    for (const QString &a : args) {
        const QFileInfo arg(a);
        if (arg.isDir()) {
            QDirIterator it(arg.absoluteFilePath(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                files << it.next();
        } else {
            files << arg.absoluteFilePath();
        }
    }
    files.sort();
    int replayed = 0;
    for (const QString &path : files) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
            return 1;
        }
        const QByteArray input = f.readAll();
        const auto *bytes = reinterpret_cast<const std::uint8_t *>(input.constData());
        // A kept input that names no reader would test nothing, silently.
        if (!fuzzReaderNamed(bytes, std::size_t(input.size()))) {
            if (skipUnnamed)
                continue;
            std::fprintf(stderr, "%s names no reader\n", qPrintable(path));
            return 1;
        }
        fuzzOneInput(bytes, std::size_t(input.size()));
        ++replayed;
    }
    std::printf("%d inputs replayed\n", replayed);
    return replayed > 0 ? 0 : 1;
}
