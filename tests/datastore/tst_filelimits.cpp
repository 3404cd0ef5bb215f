// Files far larger than their tables, as sparse files of gigabytes: each
// reader fills its table and stops reading at what the table holds.

#include "comarcas.h"
#include "datafiles.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "guidefiles.h"
#include "regiongrids.h"
#include "state.h"
#include "textops.h"
#include "texts.h"
#include "univfiles.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {
// The cast comes before the shift because 3 << 30 is 3,221,225,472, which does not fit a 32-bit
// int. The size is also past the 2 GB mark, so an offset kept in an int could not reach the end.
constexpr qint64 gigabytes3 = qint64(3) << 30;

// Bytes this process has read from files so far.
qint64 bytesRead()
{
    // Linux keeps the count in its "rchar" line, which covers what read calls return, holes of a
    // sparse file included. Where /proc is not there the answer is -1, and the caller's check for
    // a count of zero or more fails.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : io.readAll().split('\n'))
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    return -1;
}

// `head`, then zeros up to `size` bytes but for `tail` at the end: a file of
// that size on disk that takes no room.
bool writeSparse(const QString &path, const QByteArray &head, qint64 size, const QByteArray &tail = {})
{
    // `head` and `tail` together must not exceed `size`, or the resize would cut into `head`.
    // Growing the file by resize instead of writing zeros is what leaves the gap unallocated on
    // file systems with sparse files.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(head) != head.size() || !f.resize(size - tail.size()))
        return false;
    // Without a tail this seeks to the full size and writes nothing, and 0 == 0 still reports
    // success.
    return f.seek(size - tail.size()) && f.write(tail) == tail.size();
}

// Numbering from 1 matches the tables' first slot, so slot n must hold the text that ends in n.
// Each line ends in LF, which keeps the zeros that follow in a sparse file out of the last
// numbered line.
QByteArray numberedLines(const QByteArray &prefix, int count)
{
    QByteArray out;
    for (int n = 1; n <= count; ++n)
        out += prefix + QByteArray::number(n) + '\n';
    return out;
}

// Each value picks one case of readingStopsAtTheTable(). Titles and TitlesOneLine run the same
// loader on different content.
enum class Reader {
    CommunityAddresses, Titles, InterfaceTexts, Professions, ComarcaZones, TitlesOneLine, TitleRecords, PlacePairs,
    RegionGrids,
};
} // namespace

// The first tests check what the line and file readers return, and the last one measures how much
// the loaders read. That one changes the process's current folder and the shared data store, which
// the loaders work from.
class FileLimits : public QObject {
    Q_OBJECT
private slots:
    // Reading line by line gives the readers the same first lines as the
    // whole file would, whatever ends them.
    void firstLinesAsInTheWholeFile_data()
    {
        // `lines` is the limit given to the reader, not the count expected from it: content with
        // fewer lines gives fewer.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("lines");
        // CR LF, a lone CR, LF and blank lines in one text. It has at most seven lines, so the
        // limit of eight also tries reading past its end.
        const QByteArray mixed("uno\r\ndos\rtres\ncuatro\n\r\n\nsiete");
        for (int n : {1, 2, 3, 4, 5, 6, 7, 8})
            QTest::addRow("mixed ends, %d lines", n) << mixed << n;
        // The sixteenth line's CR ends the first 64 KB read, its LF begins the next.
        QByteArray split;
        for (int i = 0; i < 15; ++i)
            split += QByteArray(4095, 'a') + '\n';
        // Fifteen lines of 4096 bytes make 61,440, and 4095 letters with the CR bring that to
        // 65,536, exactly 64 KB. A reader that forgot the CR between two blocks would take the LF
        // for an extra blank line.
        split += QByteArray(4095, 'p') + "\r\nb\r\nc";
        // The line of p is the sixteenth, b the seventeenth and c the eighteenth. A limit of 17
        // therefore stops just after the split, while 20 runs to the end.
        QTest::newRow("CR LF split by the reading") << split << 17;
        QTest::newRow("CR LF split, then all") << split << 20;
        QTest::newRow("empty") << QByteArray() << 3;
        QTest::newRow("no end") << QByteArray("solo") << 1;
    }
    // The same splitter cuts both the whole content and the part read, so this checks where the
    // reader stops and not how lines are split.
    void firstLinesAsInTheWholeFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, lines);
        Fixture fx;
        fx.write("f", content);
        QByteArray read;
        QVERIFY(readDataLines(fx.path("f"), &read, Report::OnDemand, lines));
        const QList<QByteArrayView> whole = lineViews(content);
        const QList<QByteArrayView> part = lineViews(read);
        QCOMPARE(part.size(), qMin(whole.size(), qsizetype(lines)));
        for (int i = 0; i < part.size(); ++i)
            QCOMPARE(part[i].toByteArray(), whole[i].toByteArray());
    }

    // The first line is three times the limit. Its surplus must be skipped up to the LF, or the
    // leftover x would come back as the second line in place of "segunda".
    void aLongLineIsCut()
    {
        Fixture fx;
        fx.write("f", QByteArray(3 * dataLineLimit, 'x') + "\nsegunda\n");
        QByteArray read;
        QVERIFY(readDataLines(fx.path("f"), &read, Report::OnDemand, 5));
        const QList<QByteArrayView> part = lineViews(read);
        QCOMPARE(part.size(), 2);
        QCOMPARE(part[0].size(), dataLineLimit);
        QCOMPARE(part[1].toByteArray(), QByteArray("segunda"));
    }

    // What is read takes the room of the file's bytes, not of the size limit.
    void aSmallFileTakesItsOwnRoom_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("a few bytes") << QByteArray("uno\ndos\n");
        QTest::newRow("100 KB") << QByteArray(100 * 1024, 'x');
    }
    void aSmallFileTakesItsOwnRoom()
    {
        QFETCH(QByteArray, content);
        Fixture fx;
        fx.write("f", content);
        QByteArray read;
        QVERIFY(readDataFile(fx.path("f"), &read, Report::OnDemand));
        QCOMPARE(read, content);
        // The fixed 4096 leaves room for rounding and for the empty file. At 100 KB the bound is 2
        // * 102,400 + 4096 = 208,896 bytes.
        QVERIFY2(read.capacity() <= 2 * content.size() + 4096, qPrintable(QString::number(read.capacity())));
        // The table loaders' reader: a small file is read, a large one mapped.
        const MappedDataFile mapped(fx.path("f"));
        QVERIFY(mapped.isOpen());
        QCOMPARE(mapped.bytes(), content);
        QVERIFY2(mapped.bytes().capacity() <= 2 * content.size() + 4096,
                 qPrintable(QString::number(mapped.bytes().capacity())));
    }

    void readingStopsAtTheTable_data()
    {
        QTest::addColumn<Reader>("reader");
        // The bounds are loose but far below the 3 GB of the files: 1 << 20 is 1 MB, about a
        // three-thousandth.
        QTest::addColumn<qint64>("mayRead"); // bytes at most
        QTest::newRow("comuint, lines") << Reader::CommunityAddresses << qint64(1 << 20);
        QTest::newRow("carreran, lines") << Reader::Titles << qint64(1 << 20);
        QTest::newRow("textos, lines") << Reader::InterfaceTexts << qint64(1 << 20);
        QTest::newRow("profesio, lines") << Reader::Professions << qint64(1 << 20);
        QTest::newRow("comarcasm, lines") << Reader::ComarcaZones << qint64(1 << 20);
        // With no LF in the file the table never fills, so only the general size limit ends the
        // reading.
        QTest::newRow("carreran, one endless line") << Reader::TitlesOneLine << dataFileSizeLimit + (1 << 20);
        QTest::newRow("datgrados, one record") << Reader::TitleRecords << qint64(datgradosSize + (1 << 16));
        QTest::newRow("datcarn, the last pair") << Reader::PlacePairs << qint64(placePairSize + (1 << 16));
        QTest::newRow("puntos3, one record") << Reader::RegionGrids << qint64(regionGridFileSize + (1 << 16));
    }
    void readingStopsAtTheTable()
    {
        QFETCH(Reader, reader);
        QFETCH(qint64, mayRead);
        Fixture fx;
        QDir().mkpath(fx.path("cas"));
        // The loaders take no path, so they find their files through the current folder and the
        // language folder set here.
        QDir::setCurrent(fx.dataFolder());
        dataStore().languageFolder = QStringLiteral("cas/");
        FakePlatform fake;
        UniversityData &d = universityData();
        bool loaded = false;
        qint64 before = 0;
        const auto start = [&](const QString &file, const QByteArray &head, const QByteArray &tail = {}) {
            QVERIFY(writeSparse(fx.path(file), head, gigabytes3, tail));
            // The count is taken after the file is written and just before the loader runs, so the
            // difference covers the loading.
            before = bytesRead();
            QVERIFY(before >= 0);
        };
        switch (reader) {
        case Reader::CommunityAddresses: {
            // Forty lines more than fit. The last slot must hold the address numbered `capacity`,
            // which shows that later lines neither count nor overwrite it.
            const int capacity = CommunityAddresses::capacity;
            start("comuint", numberedLines("Comunidad     www.c", capacity + 40));
            loaded = loadCommunityAddresses();
            QCOMPARE(d.communityAddress.count, capacity);
            QCOMPARE(d.communityAddress.bytes(capacity), "www.c" + QByteArray::number(capacity));
            break;
        }
        case Reader::Titles: {
            start("cas/carreran", numberedLines("Grado ", 1200));
            loaded = loadTitles();
            QCOMPARE(d.carreran.count, Table60::capacity);
            QCOMPARE(d.carreran.bytes(Table60::capacity).trimmed(), "Grado " + QByteArray::number(Table60::capacity));
            break;
        }
        case Reader::InterfaceTexts: {
            start("cas/textos", numberedLines("Texto ", 1200));
            loaded = loadInterfaceTexts();
            const Table75 &t = interfaceTexts().table;
            QCOMPARE(t.count, Table75::capacity);
            QCOMPARE(t.bytes(Table75::capacity), "Texto " + QByteArray::number(Table75::capacity));
            break;
        }
        case Reader::Professions: {
            start("cas/profesio", numberedLines("0101 0202 Oficio ", 400));
            loaded = loadProfessions(ProfessionReading::Degrees);
            const ProfessionTable &t = guidanceData().professions;
            QCOMPARE(t.count, maxProfessions);
            QCOMPARE(t.item[size_t(maxProfessions)].name.str().trimmed(),
                     QStringLiteral("Oficio %1").arg(maxProfessions));
            break;
        }
        case Reader::ComarcaZones: {
            QByteArray lines;
            // Zone numbers cycle from 1 to zoneCount, always with two digits, so every line names
            // a valid zone; n = zoneCount gives "ZA01".
            for (int n = 1; n <= zonePlaces + 50; ++n)
                lines += "ZA" + QByteArray::number(1 + n % zoneCount).rightJustified(2, '0') + "Lugar "
                       + QByteArray::number(n) + '\n';
            start("comarcasm", lines);
            loaded = loadComarcasm();
            QCOMPARE(comarcaTables().placeCount, zonePlaces);
            break;
        }
        case Reader::TitlesOneLine:
            start("cas/carreran", "Grado en Medicina");
            loaded = loadTitles();
            QCOMPARE(d.carreran.count, 1);
            QVERIFY(d.carreran.bytes(1).startsWith("Grado en Medicina"));
            break;
        case Reader::TitleRecords: {
            // Fields are four bytes with the low byte first and are numbered from 1, hence the
            // offset (FieldCode - 1) * 4. The other three bytes stay zero, so the field reads as
            // 42.
            QByteArray head(datgradosFields * 4, '\0');
            head[(FieldCode - 1) * 4] = char(42); // title 1's code
            start("datgrados", head);
            loaded = loadTitleRecords();
            QCOMPARE(d.title[1][FieldCode], 42);
            break;
        }
        case Reader::PlacePairs: {
            // Thousands of pairs, of which the last counts.
            QByteArray last(placePairSize, '\0');
            for (int i = 0; i < 200; ++i)
                last[i] = char(1 + i % 7);
            // Rounding down to whole pairs makes the file end exactly on `last`. That size differs
            // from gigabytes3, so this case writes the file and takes the count itself instead of
            // calling start().
            const qint64 pairs = gigabytes3 / placePairSize;
            QVERIFY(writeSparse(fx.path("datcarn"), {}, pairs * placePairSize, last));
            before = bytesRead();
            loaded = loadPlaces();
            auto expected = std::make_unique<PlaceRecord>();
            auto unused = std::make_unique<PlaceRecord>();
            // The expected strings come from parsing the last pair alone, so the loader is held to
            // picking the right pair out of the file.
            fillPlacePairs(last, *expected, *unused);
            // Without this, two empty strings would compare equal and prove nothing.
            QVERIFY(d.placeUniversity[1].size() > 0);
            for (int t = 1; t <= 10; ++t) {
                const PlaceString &got = d.placeUniversity[size_t(t)];
                QCOMPARE(got.size(), (*expected)[size_t(t)].size());
                for (int j = 1; j <= maxPlacesPerTitle; ++j)
                    QCOMPARE(got.at(j), (*expected)[size_t(t)].at(j));
            }
            break;
        }
        case Reader::RegionGrids: {
            QByteArray head(4, '\0');
            head[0] = char(7); // pixel (1, 1) of the map of Spain
            start("puntos3", head);
            loaded = loadRegionGrids();
            QCOMPARE(regionGrids().community(1, 1), 7);
            break;
        }
        }
        const qint64 read = bytesRead() - before;
        QVERIFY(loaded);
        // A file larger than its table is not an error to the user: no message may appear.
        QCOMPARE(fake.messages, QStringList());
        QVERIFY2(read <= mayRead, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
    }
};

QTEST_GUILESS_MAIN(FileLimits)
#include "tst_filelimits.moc"
