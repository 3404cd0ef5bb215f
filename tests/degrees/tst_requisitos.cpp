// Getting into a degree: the cut-off statistic and the requirements page of
// a title, the titles above a threshold with their universities, and the
// weighting documents of the folder "pdf/" and what opening one asks of the
// platform.

#include "fakeplatform.h"
#include "gradosload.h"
#include "requisitos.h"
#include "texts.h"
#include "univfiles.h"
#include "webhosts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace sendera;

namespace {

void setText(int n, const QString &text) { interfaceTexts().slot[size_t(n)].set(text.toUtf8()); }

struct Title {
    int branch;
    QList<int> marks;    // one place per mark, at universities 1, 2, ...
    QList<int> subjects; // fields 11-14
};

// Title 9 is taught at 100 universities with a mark of 12,0.
const QList<Title> titles{
    {2, {10, 11, 10}, {3, 0, 21, 0}},    // 1: no counted mark
    {3, {55, 62, 58}, {9, 13}},          // 2: moderate and spread
    {1, {50, 70}, {}},                   // 3: exactly 6.0
    {4, {100, 130}, {50, 4, 7}},         // 4: marks of ten points and more; the general note
    {5, {}, {19}},                       // 5: offered nowhere
    {2, {52, 54}, {}},                   // 6: moderate only
    {2, {20, 20, 20, 20, 65}, {}},       // 7: a mark above 6.0, but a fifth above 5.0 only
    {0, {11, 70}, {}},                   // 8: 11 left out; no branch
    {4, QList<int>(100, 120), {}},       // 9
};

void writeData()
{
    UniversityData &d = universityData();
    QStringList names;
    auto records = allocateTable<TitleRecords>();
    QList<QList<PlaceEntry>> places(titles.size());
    for (int t = 1; t <= titles.size(); ++t) {
        const Title &x = titles[t - 1];
        names << QStringLiteral("Grado en Título %1").arg(t);
        auto &r = (*records)[size_t(t)];
        r[FieldBranch] = x.branch;
        r[FieldCode] = t;
        for (int k = 0; k < x.subjects.size(); ++k)
            r[size_t(FieldSubject1 + k)] = x.subjects[k];
        for (int j = 0; j < x.marks.size(); ++j)
            places[t - 1] << PlaceEntry{j + 1, x.marks[j], 0};
    }
    fillPadded(latin1Lines(names), d.carreran, 60);
    fillTitleRecords(writeTitleRecords(*records), d.title, d.titleBranch);
    fillPlacePairs(writePlaces(places), d.placeUniversity, d.placeMark);

    QStringList lugar;
    for (int u = 1; u <= 100; ++u)
        lugar << universityLine({1, QStringLiteral("Universidad %1").arg(u), QStringLiteral("u%1.es").arg(u)});
    fillUniversities(latin1Lines(lugar), d);

    QStringList subjects;
    for (int k = 1; k <= 30; ++k)
        subjects << QStringLiteral("Materia %1").arg(k);
    fillSubjects(latin1Lines(subjects), d.materiasp);

    for (int b = 1; b <= 5; ++b)
        degreesTables().branchName[size_t(b)] = QStringLiteral("Rama %1").arg(b);
    for (int n : {55, 277, 674, 711, 712, 713, 714, 715, 717, 720, 721, 722, 723, 724, 725, 726, 727, 728, 729, 730,
                  731, 732})
        setText(n, QStringLiteral("T%1").arg(n));
}

QStringList tail()
{
    return {QString(), QStringLiteral("T730"), QStringLiteral("T731"), QStringLiteral("T732"), QString(),
            QStringLiteral("- T717"), QStringLiteral("T711"), QStringLiteral("T712"), QStringLiteral("T713"),
            QStringLiteral("T714"), QStringLiteral("T715")};
}

QStringList head(const QStringList &statistic, int branch)
{
    return QStringList{QStringLiteral("-     T277"), QString(), QStringLiteral("T674")} + statistic
           + QStringList{QString(), QStringLiteral("T723"), QStringLiteral("T724"),
                         branch ? QStringLiteral("Rama %1").arg(branch) : QString(), QString(),
                         QStringLiteral("-  T725"), QStringLiteral("T726")};
}

} // namespace

class Requisitos : public QObject {
    Q_OBJECT

    test::FakePlatform platform;

private slots:
    void initTestCase() { writeData(); }

    void statistic_data()
    {
        QTest::addColumn<int>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("only no-cut-off marks: no line") << 1 << QStringList{};
        QTest::newRow("offered nowhere: no line, no average of nothing") << 5 << QStringList{};
        QTest::newRow("5,5 6,2 5,8: moderate and spread") << 2 << QStringList{"T720", "T722"};
        QTest::newRow("average exactly 6.0 is high") << 3 << QStringList{"T721 6.0"};
        QTest::newRow("marks of ten points and more") << 4 << QStringList{"T721 11.5"};
        QTest::newRow("moderate, nothing above 6.0") << 6 << QStringList{"T720"};
        QTest::newRow("a fifth above 5.0 is not more than a fifth") << 7 << QStringList{"T720"};
        QTest::newRow("1,1 is left out of the average") << 8 << QStringList{"T721 7.0"};
        QTest::newRow("no title") << 0 << QStringList{};
    }
    void statistic()
    {
        QFETCH(int, title);
        QFETCH(QStringList, lines);
        const CutOffStatistic s = cutOffStatistic(universityData(), title);
        QCOMPARE(statisticLines(s), lines);
        QVERIFY(std::isfinite(s.average));
    }

    void page_data()
    {
        QTest::addColumn<int>("title");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("branch 2: the title's subjects are not repeated")
            << 1
            << head({}, 2) + QStringList{"<  Materia 3", "<  Materia 21", QString(), "T727", "<  Materia 4",
                                         "<  Materia 10", "<  Materia 23"}
                   + tail();
        QTest::newRow("branch 3 with its two notes")
            << 2
            << head({"T720", "T722"}, 3)
                   + QStringList{"<  Materia 9", "<  Materia 13", QString(), "T727", "<  Materia 16",
                                 "<  Materia 15", "<  Materia 18", "<  T729", "<  T728"}
                   + tail();
        QTest::newRow("the general note ends the subjects; the later ones weigh nothing")
            << 4
            << head({"T721 11.5"}, 4)
                   + QStringList{"    T55", QString(), "T727", "<  Materia 4", "<  Materia 21", "<  Materia 7",
                                 "<  Materia 3", "<  Materia 10", "<  Materia 23", "<  Materia 8", "<  Materia 9"}
                   + tail();
        QTest::newRow("branch 1 has its note only")
            << 3 << head({"T721 6.0"}, 1) + QStringList{QString(), "T727", "<  T728"} + tail();
        QTest::newRow("branch 5, offered nowhere")
            << 5 << head({}, 5) + QStringList{"<  Materia 19", QString(), "T727", "<  Materia 11", "<  Materia 4"}
                   + tail();
        QTest::newRow("no branch: nothing after the empty line")
            << 8 << head({"T721 7.0"}, 0) + QStringList{QString()} + tail();
        QTest::newRow("no title, no page") << 0 << QStringList{};
    }
    void page()
    {
        QFETCH(int, title);
        QFETCH(QStringList, lines);
        QCOMPARE(requirementsPage(universityData(), title), lines);
    }

    void measuringStopsAtTheCatalogueLine()
    {
        const QStringList full = requirementsPage(universityData(), 2);
        const QStringList measured = requirementsPage(universityData(), 2, true);
        QCOMPARE(measured.last(), QStringLiteral("T730"));
        QCOMPARE(measured, full.mid(0, measured.size()));
        QCOMPARE(full.size() - measured.size(), 9);
    }

    void storedLinesKeepSixtyBytes()
    {
        auto table = allocateTable<Table60>();
        const QString longLine = QStringLiteral("<  ") + QString(70, QChar(0xE1)); // "á" takes two bytes
        QCOMPARE(storeLines({QStringLiteral("-     T277"), longLine}, *table), 2);
        QCOMPARE(table->count, 2);
        QCOMPARE(table->text(1), QStringLiteral("-     T277"));
        QCOMPARE(table->bytes(2).size(), 59); // never half a character
        QVERIFY(longLine.startsWith(table->text(2)));
    }

    void threshold_data()
    {
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QStringList>("rows");
        // Title, universities reached, all marks but 10 in brackets.
        QTest::newRow("6.0: marks below it still counted in brackets")
            << 60
            << QStringList{"Grado en Título 2| 1  ( 3)", "Grado en Título 3| 1  ( 2)", "Grado en Título 4| 2  ( 2)",
                           "Grado en Título 7| 1  ( 5)", "Grado en Título 8| 1  ( 2)",
                           "Grado en Título 9|100  (100)"};
        QTest::newRow("8.0") << 80 << QStringList{"Grado en Título 4| 2  ( 2)", "Grado en Título 9|100  (100)"};
        QTest::newRow("10.0") << 100 << QStringList{"Grado en Título 4| 2  ( 2)", "Grado en Título 9|100  (100)"};
        QTest::newRow("above every mark") << 200 << QStringList{};
    }
    void threshold()
    {
        QFETCH(int, threshold);
        QFETCH(QStringList, rows);
        const UniversityData &d = universityData();
        QStringList shown;
        for (const ThresholdEntry &e : titlesAboveThreshold(d, threshold))
            shown << e.nameText(d).trimmed() + QLatin1Char('|') + e.countText();
        QCOMPARE(shown, rows);
    }

    void thresholdUniversities()
    {
        const UniversityData &d = universityData();
        const QList<ThresholdEntry> entries = titlesAboveThreshold(d, 60);
        QCOMPARE(entries[0].universityRows(d), (QList<QStringList>{{QStringLiteral("Universidad 2"), QStringLiteral(" 6,2")}}));
        QCOMPARE(entries[2].universityRows(d),
                 (QList<QStringList>{{QStringLiteral("Universidad 1"), QStringLiteral("10,0")},
                                     {QStringLiteral("Universidad 2"), QStringLiteral("13,0")}}));
        // A title taught at as many universities as a title can be keeps them all.
        const QList<QStringList> full = entries.last().universityRows(d);
        QCOMPARE(full.size(), maxPlacesPerTitle);
        QCOMPARE(full.last(), (QStringList{QStringLiteral("Universidad 100"), QStringLiteral("12,0")}));
    }

    void weightingDocuments()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/pdf");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub.pdf")));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/otros")));
        for (const QString &name : {QStringLiteral("Ponderaciones_UGR.pdf"), QStringLiteral("MAYUSCULAS.PDF"),
                                    QStringLiteral("Mixta.Pdf"), QStringLiteral(" con blanco.pdf"),
                                    QStringLiteral("notas.txt"), QStringLiteral("pdf"), QStringLiteral("copia.pdf.bak"),
                                    QStringLiteral("otros/dentro.pdf"), QStringLiteral("raro; $(x).pdf")}) {
            QFile f(folder + QLatin1Char('/') + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        const QStringList listed = sendera::weightingDocuments(folder);
        QCOMPARE(listed, (QStringList{" con blanco.pdf", "MAYUSCULAS.PDF", "Mixta.Pdf", "Ponderaciones_UGR.pdf",
                                      "raro; $(x).pdf"}));
        QVERIFY(sendera::weightingDocuments(dir.path() + QStringLiteral("/nada")).isEmpty());

        // The listed name opens as it stands, as a local file.
        const QUrl url = weightingDocumentUrl(folder, listed[0]);
        QVERIFY(url.isLocalFile());
        QCOMPARE(url.toLocalFile(), QDir(folder).absolutePath() + QStringLiteral("/ con blanco.pdf"));
        QVERIFY(QFile::exists(url.toLocalFile()));
        // Characters a shell would read are just part of the file's name.
        const QUrl odd = weightingDocumentUrl(folder, listed[4]);
        QCOMPARE(odd.fileName(), QStringLiteral("raro; $(x).pdf"));
        QVERIFY(QFile::exists(odd.toLocalFile()));
    }

    void openingFallsBackToThePublishersPage()
    {
        const QString folder = QStringLiteral("/datos/pdf");
        const QString name = QStringLiteral(" Ponderaciones_UCM.pdf");
        platform.openedUrls.clear();
        platform.openedDocuments.clear();
        platform.openSucceeds = true;
        QVERIFY(openWeightingDocument(folder, name));
        QCOMPARE(platform.openedDocuments, QStringList{QStringLiteral("/datos/pdf/ Ponderaciones_UCM.pdf")});
        QVERIFY(platform.openedUrls.isEmpty());

        platform.openedDocuments.clear();
        platform.openSucceeds = false;
        QVERIFY(!openWeightingDocument(folder, name));
        QCOMPARE(platform.openedDocuments.size(), 1);
        QCOMPARE(platform.openedUrls, QList<QUrl>{webPage(WebSite::Publisher, QStringLiteral("materiales/Ponderacion/"))});
        QVERIFY(platform.openedUrls[0].path().endsWith(QStringLiteral("/materiales/Ponderacion/")));
        platform.openSucceeds = true;
    }
};

QTEST_MAIN(Requisitos)
#include "tst_requisitos.moc"
