// The vocational-training files: each reader against its writer, the family
// ranges of the title files, the renumbered basic titles and certificates,
// the statistics window's own readings, and broken folders that must give a
// message, never a crash.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "certifiload.h"
#include "estadisticaload.h"
#include "screenloads.h"
#include "startup.h"
#include "state.h"
#include "vocfiles.h"

#include <QDir>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

QByteArray linesFile(const QStringList &lines)
{
    QList<QByteArray> utf8;
    for (const QString &l : lines)
        utf8.append(l.toUtf8());
    return writeLatin1Lines(utf8);
}

// An intermediate-level file whose fourth family heading sits on line 40,
// with titles on lines 41 to 47 and the next heading on line 48.
QStringList intermediateFile()
{
    QStringList lines;
    lines << "-Agraria";
    while (lines.size() < 14)
        lines << QStringLiteral("Técnico en Agraria %1").arg(lines.size());
    lines << "-Administración y Gestión";
    while (lines.size() < 29)
        lines << QStringLiteral("Técnico en Gestión %1").arg(lines.size());
    lines << "-Comercio y Marketing";
    while (lines.size() < 39)
        lines << QStringLiteral("Técnico en Comercio %1").arg(lines.size());
    lines << "-Química";
    while (lines.size() < 47)
        lines << QStringLiteral("Técnico en Química %1").arg(lines.size());
    lines << "-|Textil, Confección y Piel" << "Técnico en Confección y Moda";
    lines << "-|Artes y Artesanías" << "Ciclos de grado medio de Artes Plásticas y Diseño";
    return lines;
}

} // namespace

class VocFiles : public QObject {
    Q_OBJECT

    FakePlatform platform;

private slots:
    void init()
    {
        releaseTables();
        platform.messages.clear();
        dataStore().languageFolder = QStringLiteral("cas/");
    }

    void titleFileFamilies()
    {
        TitleFile t;
        fillTitleFile(linesFile(intermediateFile()), t);
        QCOMPARE(t.lines.count, 51);
        QCOMPARE(t.families.count, 6);
        QCOMPARE(t.headingLine[4], 40);
        QCOMPARE(t.families.text(4).trimmed(), QStringLiteral("Química"));
        QCOMPARE(t.families[4].size(), 60); // padded to the width, cut to the slot
        int first = 0, last = 0;
        t.titleRange(4, &first, &last);
        QCOMPARE(first, 41);
        QCOMPARE(last, 47);
        QCOMPARE(t.familyOfLine(41), 4);
        QCOMPARE(t.familyOfLine(47), 4);
        QCOMPARE(t.familyOfLine(48), 5);
        // The last family runs to the last line.
        t.titleRange(6, &first, &last);
        QCOMPARE(first, 51);
        QCOMPARE(last, 51);
        QCOMPARE(t.markerPosition(), 5);
        QVERIFY(t.families.text(5).startsWith(QLatin1Char('|')));
        // Positions outside the list have no titles.
        t.titleRange(7, &first, &last);
        QVERIFY(first > last);
        t.titleRange(0, &first, &last);
        QVERIFY(first > last);
    }

    // A file longer than the table: the lines past the last slot are not
    // stored, so no family has titles there.
    void familiesStopAtTheLastStoredLine()
    {
        QStringList lines{"-Agraria"};
        while (lines.size() < 1090)
            lines << QStringLiteral("Técnico %1").arg(lines.size() + 1);
        lines << "-Química";
        while (lines.size() < 1104)
            lines << QStringLiteral("Técnico %1").arg(lines.size() + 1);
        lines << "-Sanidad" << "Técnico 1106";
        auto t = std::make_unique<TitleFile>();
        fillTitleFile(linesFile(lines), *t);
        QCOMPARE(t->lines.count, 1100);
        QCOMPARE(t->families.count, 3);
        int first = 0, last = 0;
        t->titleRange(2, &first, &last);
        QCOMPARE(first, 1092);
        QCOMPARE(last, 1100);
        t->titleRange(3, &first, &last);
        QVERIFY(first > last);
    }

    void jobsAndModulesFollowTheLineNumber()
    {
        // Group g is line g of the title file, wherever the headings fall.
        const QStringList lines = intermediateFile();
        auto groups = std::make_unique<Groups25>();
        for (int g = 1; g <= lines.size(); ++g)
            if (!lines[g - 1].startsWith('-')) {
                groups->at(g, 1)->set(QStringLiteral("Puesto de la línea %1").arg(g).toUtf8());
                groups->at(g, 6)->set(QByteArray("-MÓDULOS PROFESIONALES"));
                groups->at(g, 25)->set(QStringLiteral("Módulo final %1").arg(g).toUtf8());
            }
        const QByteArray file = writeGrouped25(*groups, int(lines.size()));
        QCOMPARE(splitLines(file).size(), lines.size() * 26);
        auto back = std::make_unique<Groups25>();
        fillGrouped(file, *back, 26, groupedWorkingLines25);
        QCOMPARE(back->count, int(lines.size()));
        QCOMPARE(back->text(41, 1).trimmed(), QStringLiteral("Puesto de la línea 41"));
        QCOMPARE(back->text(41, 25).trimmed(), QStringLiteral("Módulo final 41"));
        QVERIFY(back->text(40, 1).trimmed().isEmpty()); // the heading's group
        for (int g = 1; g <= lines.size(); ++g)
            for (int e = 1; e <= 25; ++e)
                QCOMPARE(back->text(g, e).trimmed(), groups->text(g, e).trimmed());
    }

    void basicTitlesAreRenumbered_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("titles");
        QTest::newRow("groups and titles") << 14 << 5;
        QTest::newRow("groups only") << 9 << 0;
        QTest::newRow("shorter than the groups") << 4 << 0;
    }
    void basicTitlesAreRenumbered()
    {
        QFETCH(int, lines);
        QFETCH(int, titles);
        QStringList file;
        for (int i = 1; i <= lines; ++i)
            file << (i <= 9 ? QStringLiteral("%1JM Grupo %2").arg(i == 7 ? '0' : '3').arg(i)
                            : i == 10 ? QStringLiteral("3-   Agraria") : QStringLiteral("3Título %1").arg(i));
        Table60 t;
        BasicGroups groups;
        fillPadded(linesFile(file), t, 60);
        renumberBasicTitles(t, groups);
        QCOMPARE(t.count, titles);
        if (lines >= 9) {
            QCOMPARE(groups.code[1].str(), QStringLiteral("3JM "));
            QCOMPARE(groups.code[7].str(), QStringLiteral("0JM "));
            QCOMPARE(groups.name[9].str().trimmed(), QStringLiteral("Grupo 9"));
        }
        if (titles > 0) {
            QCOMPARE(t.text(1).trimmed(), QStringLiteral("3-   Agraria")); // file line 10
            QCOMPARE(t.text(titles).trimmed(), QStringLiteral("3Título %1").arg(lines));
        }
    }

    void certificatesAreRenumbered()
    {
        QStringList names, details;
        for (int a = 1; a <= 9; ++a) {
            names << QStringLiteral("3J      Área %1").arg(a);
            details << QStringLiteral("%1Requisito número %1 con un texto largo").arg(a);
        }
        names << "3-Agraria" << "3Agricultura ecológica";
        details << "" << "245480 Nivel 2. Cultivar con técnicas de agricultura ecológica";
        Table60 certifica;
        Table90 certificah;
        CertificateHeads heads;
        fillPadded(linesFile(names), certifica, 60);
        fillRaw(linesFile(details), certificah);
        renumberCertificates(certifica, certificah, heads);
        QCOMPARE(certifica.count, 2);
        QCOMPARE(certificah.count, 2);
        QCOMPARE(heads.areaLetters[1].str(), QStringLiteral("3J      "));
        QCOMPARE(heads.areaName[9].str().trimmed(), QStringLiteral("Área 9"));
        QCOMPARE(heads.kind[2].str(), QStringLiteral("2Requisito número 2 con un tex")); // 30 characters
        QCOMPARE(certifica.text(2).trimmed(), QStringLiteral("3Agricultura ecológica"));
        QCOMPARE(certificah.text(2).mid(3, 3), QStringLiteral("480"));
    }

    void familiesCountIsFixed()
    {
        QStringList lines{"1Actividades Físicas y Deportivas", "2Administración y Gestión"};
        while (lines.size() < 29)
            lines << QString();
        lines << "010203Grupo uno";
        Table60 t;
        fillFamilies(linesFile(lines), t);
        QCOMPARE(t.count, 26);
        QCOMPARE(t.text(30).left(6), QStringLiteral("010203"));
        QCOMPARE(familyNumberOfCode('A'), 10);
        QCOMPARE(familyNumberOfCode('Q'), 26);
        QCOMPARE(familyNumberOfCode('R'), 0);
        QCOMPARE(familyCodeOfNumber(26), 'Q');
    }

    void statisticsReadings()
    {
        const QStringList fp{"  -Agraria  ", "Técnico Superior en Paisajismo", "-|Textil, Confección y Piel",
                             "Técnico Superior en Patronaje y Moda", "", "Técnico Superior tras la línea vacía"};
        const QList<StatisticsTitle> titles = readStatisticsTitles(linesFile(fp));
        QCOMPARE(titles.size(), 4); // stops at the empty line
        QCOMPARE(titles[0].name, QStringLiteral("-Agraria"));
        QVERIFY(titles[0].heading);
        QCOMPARE(titles[2].name, QStringLiteral("-Textil, Confección y Piel")); // the bar is dropped
        QVERIFY(titles[2].heading);
        QCOMPARE(titles[3].familyGroup, 2);
        QVERIFY(!titles[3].heading);

        std::array<QString, 27> names{};
        QCOMPARE(readStatisticsFamilyNames(linesFile({"1Actividades Físicas", "2Administración", "", "x"}), names), 2);
        QCOMPARE(names[2], QStringLiteral("Administración"));
    }

    void familyStatisticsRoundTrip()
    {
        FamilyStatistics s;
        for (int f = 1; f <= familyCount; ++f) {
            s.family[size_t(f)].students = f / 2.0;
            s.family[size_t(f)].jobsShare = 12.25;
            s.family[size_t(f)].jobs = 1000 * f;
        }
        s.sourceNote = QStringLiteral("Datos ilustrativos");
        const FamilyStatistics back = readFamilyStatistics(writeFamilyStatistics(s));
        for (int f = 1; f <= familyCount; ++f) {
            const FamilyFigures &fig = back.family[size_t(f)];
            QVERIFY(fig.studentsOk && fig.jobsShareOk && fig.jobsOk);
            QCOMPARE(fig.students, f / 2.0);
            QCOMPARE(fig.jobsShare, 12.25);
            QCOMPARE(fig.jobs, 1000.0 * f);
        }
        QCOMPARE(back.family[3].studentsText, QStringLiteral("1.50"));
        QCOMPARE(back.sourceNote, s.sourceNote);
    }

    // Family 5's line with one value that is no decimal number: that value
    // is reported and stays unset, the others are read.
    void badDecimalIsReported_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("field"); // 1 students, 2 share of jobs, 3 jobs
        QTest::newRow("comma") << "5,30 04.200012345" << 1;
        QTest::newRow("infinite share") << "5.30 inf  0012345" << 2;
        QTest::newRow("not a number") << "nan  04.200012345" << 1;
        QTest::newRow("infinite jobs") << "5.30 04.20    inf" << 3;
    }
    void badDecimalIsReported()
    {
        QFETCH(QString, line);
        QFETCH(int, field);
        Fixture fx;
        QStringList lines;
        for (int f = 1; f <= familyCount; ++f)
            lines << (f == 5 ? line : QStringLiteral("5.30 04.200012345"));
        lines << "Nota";
        fx.writeLines("fami_estad.txt", lines);
        QDir::setCurrent(fx.dataFolder());
        QVERIFY(loadFamilyStatistics());
        QCOMPARE(platform.messages, QStringList{QStringLiteral("problema decimales")});
        const FamilyFigures &bad = vocationalStatistics().familyStatistics.family[5];
        QCOMPARE(bad.studentsOk, field != 1);
        QCOMPARE(bad.jobsShareOk, field != 2);
        QCOMPARE(bad.jobsOk, field != 3);
        QCOMPARE(bad.students, field == 1 ? 0.0 : 5.3); // left unset
        QCOMPARE(bad.jobsShare, field == 2 ? 0.0 : 4.2);
        QCOMPARE(bad.jobs, field == 3 ? 0.0 : 12345.0);
    }

    void titleRowsRoundTrip()
    {
        auto rows = std::make_unique<HigherTitleRows>();
        rows->set(2, fprow::firstItinerary, 4);
        rows->set(2, fprow::firstRequirement, 3);
        rows->set(2, fprow::family, 16);
        rows->set(200, 25, -7);
        rows->set(201, 1, 9); // outside: ignored
        auto back = std::make_unique<HigherTitleRows>();
        const QByteArray bytes = writeTitleRows(*rows);
        QCOMPARE(bytes.size(), qsizetype(20000));
        QVERIFY(fillTitleRows(bytes, *back));
        QCOMPARE(back->value(2, fprow::family), 16);
        QCOMPARE(back->value(2, fprow::firstRequirement), 3);
        QCOMPARE(back->value(200, 25), -7);
        QCOMPARE(back->value(201, 1), 0);
        QCOMPARE(back->value(2, 0), 0);
        QVERIFY(!fillTitleRows(bytes.left(19999), *back));

        auto middle = std::make_unique<IntermediateTitleRows>();
        middle->set(41, fpmrow::family, 8);
        auto middleBack = std::make_unique<IntermediateTitleRows>();
        QVERIFY(fillTitleRows(writeTitleRows(*middle), *middleBack));
        QCOMPARE(writeTitleRows(*middle).size(), qsizetype(5600));
        QCOMPARE(middleBack->value(41, fpmrow::family), 8);
    }

    void rowReferencesOutsideTheirFilesReadAsNone()
    {
        auto rows = std::make_unique<HigherTitleRows>();
        const int line = 7;
        const int values[26] = {0, 4, 14, -2, 13, /*5-*/ 3, 0, 9, 10, -1, 0, 0, 0, 0, 0, 0, 2, /*17*/ 5,
                                /*18-*/ 250, 251, 0, 0, 0, 1, /*24*/ 27, 0};
        for (int k = 1; k <= 25; ++k)
            rows->set(line, k, values[k]);
        QCOMPARE(higherItineraries(*rows, line), (QList<int>{4, 13}));
        QCOMPARE(higherRequirements(*rows, line, 9, false), (QList<int>{3, 9, 2}));
        QCOMPARE(higherRequirements(*rows, line, 9, true), (QList<int>{3, 9, 2, 5}));
        QCOMPARE(higherProfessions(*rows, line), (QList<int>{250, 1}));
        QCOMPARE(higherFamily(*rows, line), 0); // 27 is no family
        rows->set(line, fprow::family, 26);
        QCOMPARE(higherFamily(*rows, line), 26);
        QCOMPARE(higherFamily(*rows, 201), 0);

        auto middle = std::make_unique<IntermediateTitleRows>();
        const int middleValues[8] = {0, 12, 0, 300, 8, 60, 61, -4};
        for (int k = 1; k <= 7; ++k)
            middle->set(41, k, middleValues[k]);
        QCOMPARE(intermediateProfessions(*middle, 41), (QList<int>{12}));
        QCOMPARE(intermediateFamily(*middle, 41), 8);
        QCOMPARE(intermediateItems(*middle, 41, 60), (QList<int>{60}));
    }

    // Every load reports its missing file (also the binary and own readings)
    // and a binary file shorter than its layout like a missing one.
    void missingFilesAreReported_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("contents"); // empty: the file is missing
        QTest::addColumn<int>("load");
        const QByteArray none;
        QTest::newRow("fp") << "cas/fp" << none << 0;
        QTest::newRow("fp2") << "cas/fp2" << none << 1;
        QTest::newRow("fpba") << "cas/fpba" << none << 2;
        QTest::newRow("asignafp") << "cas/asignafp" << none << 3;
        QTest::newRow("asignagm") << "cas/asignagm" << none << 4;
        QTest::newRow("asignaba") << "cas/asignaba" << none << 5;
        QTest::newRow("reqfp") << "cas/reqfp" << none << 6;
        QTest::newRow("familias") << "cas/familias" << none << 7;
        QTest::newRow("fps") << "cas/fps" << none << 8;
        QTest::newRow("certifica") << "cas/certifica" << none << 9;
        QTest::newRow("certificah") << "cas/certificah" << none << 10;
        QTest::newRow("datfps") << "datfps" << none << 11;
        QTest::newRow("datfps short") << "datfps" << QByteArray(19996, '\0') << 11;
        QTest::newRow("datfpm short") << "datfpm" << QByteArray(100, '\0') << 12;
        QTest::newRow("fami_estad.txt") << "fami_estad.txt" << none << 13;
        QTest::newRow("fp (statistics)") << "cas/fp" << none << 14;
    }
    void missingFilesAreReported()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, contents);
        QFETCH(int, load);
        Fixture fx;
        if (!contents.isEmpty())
            fx.write(file, contents);
        QDir::setCurrent(fx.dataFolder());
        dataStore().languageFolder = QStringLiteral("cas/");
        bool (*loads[])() = {loadFp,          loadFp2,     loadFpba,     loadAsignafp,       loadAsignagm,
                             loadAsignaba,    loadReqfp,   loadFamilias, loadFps,            loadCertifica,
                             loadCertificah,  loadDatfps,  loadDatfpm,   loadFamilyStatistics, loadStatisticsTitles};
        QVERIFY(!loads[load]());
        QCOMPARE(platform.messages, QStringList{missingFileMessage(file)});
        QVERIFY(dataStore().startupFailed);
        dataStore().startupFailed = false;
    }

    // A screen's load attempts every file, in the order its creation reads
    // them, so an empty folder reports each one.
    void screenLoadsReportEveryMissingFile_data()
    {
        QTest::addColumn<int>("screen");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("degrees language files")
            << 0 << QStringList{"cas/materiasp", "cas/carreran", "cas/carrenue", "cas/carreranb", "cas/otros",
                                "cas/itinerar", "cas/fp", "cas/reqfp", "cas/asignafp", "cas/asignaot",
                                "cas/activida", "cas/familias", "cas/profesio"};
        QTest::newRow("degrees common files")
            << 1 << QStringList{"comunida", "lugar", "comuint", "lu1", "lu2", "lu3", "lu4", "datgrub",
                                "datcarn", "datcarnue", "datgrados", "datfps", "datluggs", "dobles"};
        QTest::newRow("itineraries")
            << 2 << QStringList{"cas/materias", "cas/informa", "cas/fps", "cas/cuestion", "cas/cuesgm",
                                "cas/itinerar", "cas/fp2", "cas/asignagm", "datluggm", "datfpm"};
        QTest::newRow("basic") << 3 << QStringList{"datlugbas", "cas/fpba", "cas/asignaba", "lu2"};
        QTest::newRow("certificates") << 4 << QStringList{"cas/certifica", "cas/certificah"};
        QTest::newRow("statistics") << 5 << QStringList{"cas/familias", "fami_estad.txt", "cas/fp"};
    }
    void screenLoadsReportEveryMissingFile()
    {
        QFETCH(int, screen);
        QFETCH(QStringList, files);
        Fixture fx;
        QDir::setCurrent(fx.dataFolder());
        dataStore().languageFolder = QStringLiteral("cas/");
        bool (*loads[])() = {loadDegreesLanguageFiles, loadDegreesCommonFiles, loadItinerariesScreen,
                             loadBasicScreen, loadCertificatesScreen, loadStatisticsScreen};
        QVERIFY(!loads[screen]());
        QStringList expected;
        for (const QString &f : files)
            expected << missingFileMessage(f);
        QCOMPARE(platform.messages, expected);
        dataStore().startupFailed = false;
    }

    void degreesScreenTextsLoad()
    {
        Fixture fx;
        fx.writeDegreesFiles();
        fx.writeLines("cas/fp", intermediateFile());
        fx.writeLines("cas/reqfp", {"Título de Bachiller (LOE o anterior) y algo más que no cabe en cincuenta y cinco"});
        fx.write("cas/asignafp", QByteArray());
        QDir::setCurrent(fx.dataFolder());
        dataStore().languageFolder = QStringLiteral("cas/");
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(platform.messages.isEmpty());
        const VocationalData &v = vocationalData();
        QCOMPARE(v.fp.lines.text(0), QStringLiteral("cas/fp"));
        QCOMPARE(v.fp.lines.text(40).trimmed(), QStringLiteral("-Química"));
        QCOMPARE(v.fp.families.count, 6);
        QCOMPARE(utf8Length(v.reqfp[1].bytes()), 55); // width 55
        QCOMPARE(v.asignafp.count, 0);
    }
};

QTEST_GUILESS_MAIN(VocFiles)
#include "tst_vocfiles.moc"
