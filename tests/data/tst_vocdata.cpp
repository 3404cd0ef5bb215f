// The vocational and place files of the built sample folder: they load
// without a message, and hold what a student expects to find.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "places.h"
#include "certifiload.h"
#include "estadisticaload.h"
#include "screenloads.h"
#include "startup.h"
#include "state.h"
#include "vocfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

class VocData : public QObject {
    Q_OBJECT

    FakePlatform platform;
    QString previousDir;

private slots:
    void initTestCase()
    {
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        previousDir = QDir::currentPath();
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        releaseTables();
        dataStore().languageFolder = QStringLiteral("cas/");
        // The screens' load lists, in the order of the creation table.
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(loadDegreesCommonFiles());
        QVERIFY(loadItinerariesScreen());
        QVERIFY(loadBasicScreen());
        QVERIFY(loadCertificatesScreen());
        QVERIFY(loadStatisticsScreen());
        prepareCodedPlaceTables();
        QCOMPARE(platform.messages, QStringList());
        QVERIFY(!dataStore().startupFailed);
    }
    void cleanupTestCase()
    {
        if (!previousDir.isEmpty())
            QDir::setCurrent(previousDir);
    }

    void webDevelopmentIsAComputingTitle()
    {
        const VocationalData &v = vocationalData();
        int line = 0;
        for (int i = 1; i <= v.fp.lines.count && !line; ++i)
            if (v.fp.lines.text(i).trimmed() == QStringLiteral("Técnico Superior en Desarrollo de Aplicaciones Web"))
                line = i;
        QVERIFY(line > 0);
        const int position = v.fp.familyOfLine(line);
        QCOMPARE(v.fp.families.text(position).trimmed(), QStringLiteral("Informática y Comunicaciones"));
        // The title's family number names the same family in "familias".
        const int family = v.datfps.value(line, fprow::family);
        QCOMPARE(v.familias.text(family).mid(1).trimmed(), QStringLiteral("Informática y Comunicaciones"));
        QStringList modules;
        for (int e = 6; e <= 25; ++e)
            modules << v.asignafp.text(line, e).trimmed();
        QVERIFY2(modules.contains(QStringLiteral("Programación")), qPrintable(modules.join(", ")));
        QVERIFY(!v.asignafp.text(line, 5).trimmed().isEmpty()); // five jobs
        // And a centre teaches it.
        bool taught = false;
        for (int set = 1; set <= placeSets && !taught; ++set)
            for (int p = 1; p <= placeData().lu[size_t(set)].count && !taught; ++p)
                taught = placeData().datluggs.offers(set, p, line);
        QVERIFY(taught);
    }

    void catalogueSizes()
    {
        const VocationalData &v = vocationalData();
        auto titles = [](const TitleFile &t) {
            int n = 0;
            for (int i = 1; i <= t.lines.count; ++i)
                n += !t.lines.text(i).startsWith(QLatin1Char('-'));
            return n;
        };
        QVERIFY(titles(v.fp) >= 80);
        QVERIFY(titles(v.fp2) >= 50);
        int basic = 0;
        for (int t = 1; t <= v.fpba.count; ++t)
            basic += v.fpba.text(t).mid(1, 1) != QLatin1String("-");
        QCOMPARE(basic, 27);
        QCOMPARE(v.basicGroups.code[7].str().left(1), QStringLiteral("0")); // the places entry
        QCOMPARE(v.familias.count, 26);
        const VocationalStatistics &s = vocationalStatistics();
        QCOMPARE(s.familyNameCount, 26);
        QCOMPARE(s.familyNames[5], QStringLiteral("Artes y Artesanías"));
        QVERIFY(s.familyStatistics.family[26].jobsOk);
        QVERIFY(!s.familyStatistics.sourceNote.isEmpty());
        // The statistics reading of "fp" reaches its last line.
        QCOMPARE(int(s.titles.size()), v.fp.lines.count);
    }

    // A title that does not fit its slot keeps its words in order: only the
    // degree in front is abbreviated, and a cut is made after whole words and
    // shown with "...". So every shown name, its abbreviation written out and
    // its "..." taken off, is the start of a title of the sources, word for word.
    void shortTitlesKeepTheirWords()
    {
        const QString sources = qEnvironmentVariable("SENDERA_SOURCE") + QStringLiteral("/data/voc/");
        QStringList names;
        for (const char *file : {"fp.txt", "fp2.txt", "fpba.txt"}) {
            QFile f(sources + QLatin1String(file));
            if (!f.open(QIODevice::ReadOnly))
                QSKIP("the sources are not at hand");
            for (const QString &line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
                if (line.startsWith(QLatin1String("title |")))
                    names << line.section(QLatin1Char('|'), 1, 1).trimmed();
        }
        const std::pair<QString, QString> degrees[] = {
            {QStringLiteral("T.S. en "), QStringLiteral("Técnico Superior en ")},
            {QStringLiteral("T. en "), QStringLiteral("Técnico en ")},
            {QStringLiteral("T.P.B. en "), QStringLiteral("Título Profesional Básico en ")},
        };
        const VocationalData &v = vocationalData();
        QStringList shown;
        for (const Table60 *t : {&v.fp.lines, &v.fp2.lines})
            for (int i = 1; i <= t->count; ++i)
                if (!t->text(i).startsWith(QLatin1Char('-')))
                    shown << t->text(i).trimmed();
        for (int t = 1; t <= v.fpba.count; ++t)
            if (v.fpba.text(t).mid(1, 1) != QLatin1String("-"))
                shown << v.fpba.text(t).mid(1).trimmed();
        int shortened = 0;
        for (const QString &name : shown) {
            if (name.startsWith(QLatin1String("Ciclos de grado")))
                continue; // the artistic-cycles entry
            QString full = name;
            for (const auto &[abbreviation, degree] : degrees)
                if (full.startsWith(abbreviation))
                    full = degree + full.mid(abbreviation.size());
            const bool cut = full.endsWith(QLatin1String("..."));
            if (cut)
                full.chop(3);
            shortened += full != name;
            bool found = false;
            for (const QString &source : names) {
                // A cut ends at a word's end: a blank or a comma follows in the name.
                const QString rest = source.startsWith(full) ? source.mid(full.size()) : QStringLiteral("x");
                found = found || (cut ? rest.startsWith(QLatin1Char(' ')) || rest.startsWith(QLatin1String(", "))
                                      : rest.isEmpty());
            }
            QVERIFY2(found, qPrintable(name));
        }
        QVERIFY(shortened >= 10); // the long names of the catalogue were shortened, and checked
    }

    void everyCommunityHasCentres()
    {
        const PlaceData &p = placeData();
        for (int r = 1; r <= 19; ++r) {
            const int base = communityBase(p.comunida, r);
            const QByteArray first = provinceCodeEntry(base + 1);
            QVERIFY(!first.isEmpty());
            // Its provinces are the province lines that name it.
            int provinces = 0;
            for (int i = 20; i <= p.comunida.count; ++i)
                provinces += communityOfProvinceLine(p.comunida, i) == r;
            int centres = 0;
            const int set = first.at(0) - '0';
            for (int k = 1; k <= qMax(1, provinces); ++k) {
                const QByteArray code = provinceCodeEntry(base + k);
                for (int line = 1; line <= p.lu[size_t(set)].count; ++line) {
                    const QByteArray l = p.lu[size_t(set)].bytes(line);
                    // The higher screen merged A into 5 and H into 8.
                    const char letter = code.at(1) == 'A' && set == 4 ? '5' : code.at(1) == 'H' && set == 2 ? '8' : code.at(1);
                    centres += !l.isEmpty() && l.at(0) == letter;
                }
            }
            QVERIFY2(centres > 0, qPrintable(p.comunida.text(r)));
        }
    }

    void barcelonesAndMadridZonesHaveCentres()
    {
        const PlaceData &p = placeData();
        QSet<QString> comarcas, zones;
        for (int line = 1; line <= p.lu[4].count; ++line)
            comarcas.insert(p.comarcaCode[size_t(line)].str());
        for (int line = 1; line <= p.lu[2].count; ++line)
            zones.insert(p.zoneCode[size_t(line)].str());
        // The Barcelonès: its other municipalities and Barcelona's districts.
        for (const char *code : {"5D", "5H", "5S", "5C", "51", "52", "50"})
            QVERIFY2(comarcas.contains(QString::fromLatin1(code)), code);
        QVERIFY(comarcas.contains(QStringLiteral("5G"))); // Bages
        QVERIFY(zones.contains(QStringLiteral("81")));    // the capital
        QVERIFY(zones.contains(QStringLiteral("82")));    // Móstoles
        // The basic screen's copy keeps the capital's letter.
        bool capital = false;
        for (int line = 1; line <= p.lu2Basic.count; ++line)
            capital = capital || p.lu2Basic.text(line).startsWith(QLatin1Char('H'));
        QVERIFY(capital);
    }

    // Centres are named as their community names them, never cut inside a
    // word, with the province's own telephone prefix.
    void centresAreNamedAsTheirCommunityNamesThem_data()
    {
        QTest::addColumn<QString>("municipality");
        QTest::addColumn<int>("column"); // where the centre starts (after the district in long-key provinces)
        QTest::addColumn<int>("width");  // one less where a comarca or zone code follows
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("Barcelona") << "Barcelona" << 37 << 8 << "^INS " << "^93";
        QTest::newRow("Girona") << "Girona" << 19 << 26 << "^Institut " << "^972";
        QTest::newRow("Lleida") << "Lleida" << 19 << 26 << "^Institut " << "^973";
        QTest::newRow("Bilbao") << "Bilbao" << 19 << 27 << "^(IES .+ BHI|CIFP .+ LHII)$" << "^944";
        QTest::newRow("Vigo") << "Vigo" << 19 << 27 << "^(IES|CIFP) " << "^986";
        QTest::newRow("Sevilla") << "Sevilla" << 19 << 27 << "^IES " << "^95[45]";
        QTest::newRow("Alicante") << "Alicante/Alacant" << 19 << 27 << "^(IES|CIPFP) " << "^96[56]";
        QTest::newRow("València") << "València" << 37 << 9 << "^IES " << "^96[0-3]";
        QTest::newRow("Zaragoza") << "Zaragoza" << 37 << 9 << "^IES " << "^976";
        QTest::newRow("Madrid") << "Madrid" << 37 << 8 << "^IES " << "^91";
        QTest::newRow("Palma") << "Palma" << 19 << 27 << "^(IES|CIFP) " << "^971";
        QTest::newRow("Las Palmas") << "Las Palmas G.C." << 19 << 27 << "^(IES|CIFP) " << "^928";
        QTest::newRow("Logroño") << "Logroño" << 19 << 27 << "^(IES|CIPFP) " << "^941";
        QTest::newRow("Pamplona") << "Pamplona/Iruña" << 19 << 27 << "^(IES|CIP) " << "^948";
        QTest::newRow("Melilla") << "Melilla" << 19 << 27 << "^IES " << "^952";
    }
    void centresAreNamedAsTheirCommunityNamesThem()
    {
        QFETCH(QString, municipality);
        QFETCH(int, column);
        QFETCH(int, width);
        QFETCH(QString, form);
        QFETCH(QString, prefix);
        const QRegularExpression formRe(form), prefixRe(prefix);
        // Words the long-key provinces' short names are made of, and
        // fragments a cut name would leave.
        const QRegularExpression cut(QStringLiteral("\\b(Lope|Sorl|Frontera|Compost|Llobreg)$"));
        QSet<QString> names;
        int centres = 0;
        for (int set = 1; set <= 4; ++set) {
            QFile f(sampleDataFolder() + QStringLiteral("/lu%1").arg(set));
            QVERIFY(f.open(QIODevice::ReadOnly));
            for (const QByteArray &raw : f.readAll().split('\n')) {
                const QString line = QString::fromLatin1(raw);
                if (line.size() < 54 || line.mid(1, 17).trimmed() != municipality)
                    continue;
                ++centres;
                const QString name = line.mid(column - 1, width).trimmed();
                const QString phone = line.mid(45, 9);
                QVERIFY2(formRe.match(name).hasMatch(), qPrintable(name));
                QVERIFY2(!cut.match(name).hasMatch(), qPrintable(name));
                QVERIFY2(prefixRe.match(phone).hasMatch() && phone.toLongLong() > 0, qPrintable(phone));
                names.insert(line.mid(18, 27));
            }
        }
        QVERIFY2(centres > 0, qPrintable(municipality));
        QCOMPARE(int(names.size()), centres); // no two alike in one municipality
    }

    // Telephones show no pattern: no two alike in a province's data, and
    // consecutive centres are not a fixed step apart.
    void telephonesHaveNoVisiblePattern()
    {
        for (int set = 1; set <= 4; ++set) {
            QFile f(sampleDataFolder() + QStringLiteral("/lu%1").arg(set));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QSet<QString> seen;
            QList<qint64> numbers;
            for (const QByteArray &raw : f.readAll().split('\n')) {
                const QString line = QString::fromLatin1(raw);
                if (line.size() < 54)
                    continue;
                const QString phone = line.mid(45, 9);
                QVERIFY2(!seen.contains(phone), qPrintable(phone));
                seen.insert(phone);
                numbers.append(phone.toLongLong());
            }
            int sameStep = 0;
            for (int i = 2; i < numbers.size(); ++i)
                sameStep += numbers[i] - numbers[i - 1] == numbers[i - 1] - numbers[i - 2] ? 1 : 0;
            QVERIFY2(sameStep < numbers.size() / 50, qPrintable(QStringLiteral("lu%1: %2 equal steps").arg(set).arg(sameStep)));
        }
    }

    void certificatesByFamily()
    {
        const VocationalData &v = vocationalData();
        QCOMPARE(v.certificateHeads.areaLetters[8].str().trimmed(), QStringLiteral("G"));
        QMap<QChar, int> perFamily;
        bool web = false;
        for (int i = 1; i <= v.certifica.count; ++i) {
            const QString l = v.certifica.text(i);
            if (l.mid(1, 1) == QLatin1String("-"))
                continue;
            ++perFamily[l.at(0)];
            if (l.mid(1).trimmed() == QStringLiteral("Desarrollo de aplicaciones con tecnologías web")) {
                web = l.at(0) == QLatin1Char('G');
                QCOMPARE(v.certificah.text(i).mid(3, 3), QStringLiteral("590"));
            }
        }
        QVERIFY(web);
        for (int n : perFamily)
            QVERIFY(n <= 15);
        QCOMPARE(perFamily.size(), 26);
    }
    // Copies of the sample folder with one fault each: the validator names it
    // and fails.
    void validatorFindsBrokenVocationalFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("title beyond fp2") << "datluggm" << 1 << "199 is not a title line";
        QTest::newRow("count of 200") << "datluggm" << 2 << "count 200 outside 0-25";
        QTest::newRow("heading offered") << "datluggs" << 3 << "1 is not a title line";
        QTest::newRow("empty line in fp") << "cas/fp" << 4 << "empty line";
        QTest::newRow("group missing") << "cas/asignagm" << 5 << "groups for";
        QTest::newRow("truncated datfps") << "datfps" << 6 << "not 20000 bytes";
        QTest::newRow("unused letter") << "lu4" << 7 << "letter '9'";
        QTest::newRow("comarca code") << "lu4" << 8 << "is not in comarcas";
    }
    void validatorFindsBrokenVocationalFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, damage);
        QFETCH(QString, message);
        if (!QFile::exists(dataCompiler()))
            QSKIP("the data compiler is not built");
        Fixture fx;
        QVERIFY(fx.copySampleData());
        QFile in(fx.path(file));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray bytes = in.readAll();
        in.close();
        QByteArrayList lines = bytes.split('\n');
        auto setInt = [&bytes](qsizetype offset, int v) {
            for (int b = 0; b < 4; ++b)
                bytes[offset + b] = char((quint32(v) >> (8 * b)) & 0xFF);
        };
        switch (damage) {
        case 1: setInt(4, 199); break;   // set 1, line 1, first title
        case 2: setInt(0, 200); break;   // set 1, line 1, count
        case 3: setInt(4, 1); break;     // line 1 of fp is a heading
        case 4: lines.insert(3, QByteArray()); break;
        case 5: lines = lines.mid(26); break;
        case 6: bytes = bytes.left(19000); break;
        case 7: lines[0][0] = '9'; break;
        case 8: {
            for (QByteArray &l : lines)
                if (l.startsWith('6')) { // a Girona centre: a comarca code no comarca has
                    l[44] = '!';
                    break;
                }
            break;
        }
        }
        if (damage == 4 || damage == 5 || damage == 7 || damage == 8)
            bytes = lines.join('\n');
        fx.write(file, bytes);
        int code = 0;
        const QString out = runDataCompiler({QStringLiteral("validate"), fx.dataFolder()}, &code);
        QVERIFY2(out.contains(message), qPrintable(out.right(2000)));
        QVERIFY(code > 0);
    }
};

QTEST_GUILESS_MAIN(VocData)
#include "tst_vocdata.moc"
