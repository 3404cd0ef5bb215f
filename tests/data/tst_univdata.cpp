// The university files of the built sample folder: they load without a
// message, keep to the degrees screen's capacities, and hold what a student
// expects to find; broken copies are caught by the validator.

#include "fakeplatform.h"
#include "fixture.h"
#include "gradosload.h"
#include "state.h"
#include "univfiles.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace sendera;
using namespace sendera::test;

namespace {

QByteArray readSample(const QString &relative)
{
    QFile f(sampleDataFolder() + QLatin1Char('/') + relative);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int universityNamed(const QString &name)
{
    const UniversityData &d = universityData();
    for (int u = 1; u <= d.universityCount; ++u)
        if (d.universityName.text(u).trimmed() == name)
            return u;
    return 0;
}

int lineCount(const QString &relative)
{
    const QByteArray bytes = readSample(relative);
    return int(bytes.count('\n') + (bytes.endsWith('\n') || bytes.isEmpty() ? 0 : 1));
}

void setInt32(QByteArray &bytes, qsizetype at, qint32 value)
{
    for (int b = 0; b < 4; ++b)
        bytes[at + b] = char((quint32(value) >> (8 * b)) & 0xFF);
}

// The per-title records' damage for one validator check.
enum class RecordDamage {
    BeyondLastTitle, Branch, Subgroup, Itinerary, Profession, Family, CodeRepeated, WeightingSubject,
    PlacesForNoTitle, TooManyPlaces, LengthsDiffer, UniversityBeyondLugar, UniversityZero, UniversityRepeated,
    MarkOutOfRange, NameBeyondCarrenue, ElevenSpecificNames,
};

int titleNamed(const QString &name)
{
    const UniversityData &d = universityData();
    for (int t = 1; t <= d.carreran.count; ++t)
        if (d.carreran.text(t).trimmed() == name)
            return t;
    return 0;
}

} // namespace

class UnivData : public QObject {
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
        dataStore().languageFolder = QStringLiteral("cas/");
        dataStore().startupFailed = false;
        // The degrees screen's load list.
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(loadDegreesCommonFiles());
        QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.join('\n')));
    }

    void cleanupTestCase()
    {
        if (!previousDir.isEmpty())
            QDir::setCurrent(previousDir);
    }

    void medicineIsTaughtInMadridWithAHighMark()
    {
        const UniversityData &d = universityData();
        const int medicine = titleNamed(QStringLiteral("Medicina"));
        QVERIFY(medicine > 0);
        const QSet<QString> publicMadrid{"Universidad Complutense de Madrid", "Universidad Autónoma de Madrid",
                                         "Universidad Rey Juan Carlos", "Universidad de Alcalá",
                                         "Universidad Carlos III de Madrid", "Universidad Politécnica de Madrid"};
        int found = 0;
        for (int j = 1; j <= d.placeUniversity[size_t(medicine)].size(); ++j) {
            const int u = d.placeUniversity[size_t(medicine)].at(j);
            if (d.universityCommunity[size_t(u)] == 13 && publicMadrid.contains(d.universityName.text(u).trimmed())
                && d.placeMark[size_t(medicine)].at(j) > 120)
                ++found;
        }
        QVERIFY2(found > 0, "no public university of Madrid teaches Medicina with a mark above 12");
    }

    // What a counsellor knows of 2015/16: which universities teach a degree
    // and which have no faculty or school for it.
    void counsellorFacts_data()
    {
        QTest::addColumn<QString>("university");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("teaches");
        const auto row = [](const char *u, const char *t, bool teaches) {
            QTest::addRow("%s %s %s", u, teaches ? "teaches" : "does not teach", t) << QString::fromUtf8(u) << QString::fromUtf8(t) << teaches;
        };
        row("Universitat Pompeu Fabra", "Ingeniería Forestal", false);
        row("Universitat Pompeu Fabra", "Ingeniería Mecánica", false);
        row("Universitat Pompeu Fabra", "Ingeniería Química", false);
        row("Universitat Pompeu Fabra", "Arquitectura Técnica", false);
        row("Universidad Europea de Canarias", "Ingeniería de Tecnologías y Servicios de Telecomunicación", false);
        row("Universidad Europea de Canarias", "Ingeniería Agrícola", false);
        row("Universidad de Almería", "Medicina", false);
        row("Univ. Politècnica de Catalunya", "Derecho", false);
        row("Universidad Politécnica de Madrid", "Medicina", false);
        row("Univ. Nac. de Educación a Distancia", "Enfermería", false);
        row("Univ. Nac. de Educación a Distancia", "Fisioterapia", false);
        row("Univ. Politècnica de València", "Psicología", false);
        row("Universidad Carlos III de Madrid", "Medicina", false);
        row("Universidad de Burgos", "Medicina", false);
        row("Universidade de Vigo", "Medicina", false);
        row("Universidade da Coruña", "Medicina", false);
        row("Universidad de Jaén", "Fundamentos de la Arquitectura", false);
        row("Universitat de les Illes Balears", "Medicina", false);
        row("Universitat Oberta de Catalunya", "Fisioterapia", false);
        row("Universidad de La Rioja", "Medicina", false);
        row("Univ. Politécnica de Cartagena", "Derecho", false);
        row("Universidad Complutense de Madrid", "Medicina", true);
        row("Universidad de Sevilla", "Ingeniería Aeroespacial", true);
        row("Universidad Carlos III de Madrid", "Ingeniería Aeroespacial", true);
        row("Universidad Politécnica de Madrid", "Fundamentos de la Arquitectura", true);
        row("Universitat de Barcelona", "Farmacia", true);
        row("Univ. de Santiago de Compostela", "Veterinaria", true);
        row("Universidad de Zaragoza", "Veterinaria", true);
        row("Univ. de Las Palmas de Gran Canaria", "Veterinaria", true);
        row("Universidad de Córdoba", "Veterinaria", true);
        row("Universidad de Extremadura", "Veterinaria", true);
        row("Universidad del País Vasco", "Derecho", true);
        row("Univ. Nac. de Educación a Distancia", "Psicología", true);
        row("Univ. Politècnica de València", "Bellas Artes", true);
        row("Universidad de Granada", "Traducción e Interpretación", true);
        row("Universidad de Salamanca", "Traducción e Interpretación", true);
        row("Universidad de Oviedo", "Ingeniería de Minas", true);
        row("Universitat Pompeu Fabra", "Derecho", true);
        row("Universidad de Navarra", "Medicina", true);
        row("Universidad de Almería", "Enfermería", true);
        row("Univ. Politècnica de Catalunya", "Ingeniería de Tecnologías y Servicios de Telecomunicación", true);
    }
    void counsellorFacts()
    {
        QFETCH(QString, university);
        QFETCH(QString, title);
        QFETCH(bool, teaches);
        const UniversityData &d = universityData();
        const int u = universityNamed(university);
        const int t = titleNamed(title);
        QVERIFY2(u > 0, qPrintable(university));
        QVERIFY2(t > 0, qPrintable(title));
        bool found = false;
        for (int j = 1; j <= d.placeUniversity[size_t(t)].size(); ++j)
            found = found || d.placeUniversity[size_t(t)].at(j) == u;
        QCOMPARE(found, teaches);
    }

    void everyTitleIsTaughtSomewhereWithinCapacity()
    {
        const UniversityData &d = universityData();
        QVERIFY(d.carreran.count > 0);
        QVERIFY(d.carreran.count <= maxTitles);
        for (int t = 1; t <= d.carreran.count; ++t) {
            const int places = d.placeUniversity[size_t(t)].size();
            QVERIFY2(places >= 1, qPrintable(d.carreran.text(t)));
            QVERIFY(places <= maxPlacesPerTitle);
            QCOMPARE(d.placeMark[size_t(t)].size(), places);
            for (int j = 1; j <= places; ++j) {
                const int u = d.placeUniversity[size_t(t)].at(j);
                QVERIFY(u >= 1 && u <= d.universityCount);
                const int mark = d.placeMark[size_t(t)].at(j);
                QVERIFY(mark == noCutOffMark || (mark >= 50 && mark <= 135));
            }
        }
    }

    void everyUniversityHasItsGroupOfDoubleDegrees()
    {
        const UniversityData &d = universityData();
        QVERIFY(d.universityCount > 70);
        QCOMPARE(d.dobles.count, d.universityCount);
        for (int g = 1; g <= d.dobles.count; ++g) {
            QCOMPARE(d.dobles.group[size_t(g)].number, d.universityCommunity[size_t(g)]);
            for (int p = 1; p <= d.dobles.group[size_t(g)].pairCount; ++p) {
                QVERIFY(d.dobles.group[size_t(g)].pair[size_t(p)].firstTitle > 0);
                QVERIFY(d.dobles.group[size_t(g)].pair[size_t(p)].secondTitle > 0);
            }
        }
        // The file itself, not the clamped table: at most 50 pairs a group.
        int pairs = 0;
        for (const QByteArray &line : readSample("dobles").split('\n')) {
            bool number = false;
            line.left(2).toInt(&number);
            pairs = number ? 0 : pairs + 1;
            QVERIFY(pairs <= maxDoublePairs);
        }
    }

    void everyTitleHasItsDescription()
    {
        const UniversityData &d = universityData();
        for (int t = 1; t <= d.carreran.count; ++t) {
            const QStringList page = titleDescription(t);
            QVERIFY2(page.size() >= 8, qPrintable(d.carreran.text(t)));
            for (const QString &line : page)
                QVERIFY(!line.contains(QLatin1String("<<")));
        }
        QVERIFY(platform.messages.isEmpty());
    }

    void specificNamesStayWithinTen()
    {
        const UniversityData &d = universityData();
        int titlesWithNames = 0;
        for (int t = 1; t <= d.carreran.count; ++t) {
            QSet<int> distinct;
            for (int j = 1; j <= d.placeUniversity[size_t(t)].size(); ++j)
                if (d.placeName[size_t(t)].at(j) > 0)
                    distinct.insert(d.placeName[size_t(t)].at(j));
            QVERIFY(distinct.size() <= maxSpecificNames);
            QCOMPARE(d.specificNameCount[size_t(t)], int(distinct.size()));
            for (int k = 1; k <= d.specificNameCount[size_t(t)]; ++k)
                QVERIFY(!d.carrenue.text(d.specificName[size_t(t)][size_t(k)]).trimmed().isEmpty());
            titlesWithNames += distinct.isEmpty() ? 0 : 1;
        }
        QVERIFY(titlesWithNames > 20);
    }

    void theGroupedListsFitTheirGrid()
    {
        // Branches 1, 3 and 4 list titles by subgroup; the list of all
        // titles with a subgroup, headings included, has 400 rows.
        const UniversityData &d = universityData();
        QSet<int> subgroups;
        int rows = 0;
        for (int t = 1; t <= d.carreran.count; ++t) {
            const int branch = d.titleBranch[size_t(t)];
            const int subgroup = d.title[size_t(t)][FieldSubgroup];
            QVERIFY(branch >= 1 && branch <= 5);
            if (branch == 1 || branch == 3 || branch == 4)
                QVERIFY2(subgroup > 0, qPrintable(d.carreran.text(t)));
            if (subgroup > 0) {
                ++rows;
                subgroups.insert(subgroup);
                QVERIFY(subgroup <= d.carreranb.count);
            }
        }
        QVERIFY(rows + subgroups.size() <= 400);
    }

    void theSportsStudiesAreItemThree()
    {
        const UniversityData &d = universityData();
        QVERIFY(d.otros.text(3).contains(QLatin1String("Deport")));
        QVERIFY(d.otros.count <= 49);
        QVERIFY(!d.asignaot.text(3, 1).trimmed().isEmpty());
    }

    void theArtFilesOpen()
    {
        for (ArtKind kind : {ArtKind::PlasticArts, ArtKind::Music, ArtKind::Dance, ArtKind::Drama}) {
            QVERIFY(loadArtFile(kind));
            const Table60 &t = universityData().artTable;
            bool f1 = false;
            for (int i = 1; i <= t.count; ++i)
                f1 = f1 || t.text(i).startsWith(QLatin1String("f1"));
            QVERIFY2(f1, qPrintable(artFileName(kind)));
        }
        QVERIFY(loadMasters());
        QVERIFY(universityTexts().masters.size() > 20);
        QVERIFY(platform.messages.isEmpty());
    }

    void validatorFindsBrokenUniversityFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("dobles code") << "dobles" << 1 << "names no title";
        QTest::newRow("dobles group missing") << "dobles" << 2 << "groups for";
        QTest::newRow("title without places") << "datcarn" << 3 << "0 places";
        QTest::newRow("truncated datgrados") << "datgrados" << 4 << "19600 expected";
        QTest::newRow("lugar with scheme") << "lugar" << 5 << "with a scheme";
    }
    void validatorFindsBrokenUniversityFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, damage);
        QFETCH(QString, message);
        if (!QFile::exists(dataCompiler()))
            QSKIP("the data compiler is not built");
        Fixture fx;
        QVERIFY(fx.copySampleData());
        QByteArray bytes = readSample(file);
        QByteArrayList lines = bytes.split('\n');
        switch (damage) {
        case 1: {
            for (QByteArray &l : lines)
                if (l.startsWith("--")) {
                    l = l.left(4) + "998" + l.mid(7);
                    break;
                }
            break;
        }
        case 2: lines.removeAt(0); break; // the first university loses its group
        case 3: bytes[0] = 0; bytes[placeRecordSize] = 0; break;
        case 4: bytes = bytes.left(19000); break;
        case 5: lines[0] = lines[0].left(37) + "http://" + lines[0].mid(37); break;
        }
        if (damage != 3 && damage != 4)
            bytes = lines.join('\n');
        fx.write(file, bytes);
        int code = 0;
        const QString out = runDataCompiler({QStringLiteral("validate"), fx.dataFolder()}, &code);
        QVERIFY2(out.contains(message), qPrintable(out.right(2000)));
        QVERIFY(code > 0);
    }

    // Each check of the per-title records ("datgrados", "datcarn",
    // "datcarnue") against a sample folder with that one fault.
    void validatorChecksThePerTitleRecords_data()
    {
        QTest::addColumn<RecordDamage>("damage");
        QTest::addColumn<QString>("message");
        using D = RecordDamage;
        QTest::newRow("record beyond the last title") << D::BeyondLastTitle << "record beyond the last title is not empty";
        QTest::newRow("branch 6") << D::Branch << "branch 6 not 1-5";
        QTest::newRow("subgroup beyond carreranb") << D::Subgroup << "is not a line of carreranb";
        QTest::newRow("itinerary 13") << D::Itinerary << "itinerary 13 is not 0-12";
        QTest::newRow("profession beyond profesio") << D::Profession << "is not a line of profesio";
        QTest::newRow("family 27") << D::Family << "family 27 is not 1-26";
        QTest::newRow("code repeated") << D::CodeRepeated << "not unique in 1-999";
        QTest::newRow("subject beyond materiasp") << D::WeightingSubject << "is not a line of materiasp";
        QTest::newRow("places for no title") << D::PlacesForNoTitle << "places for a title that does not exist";
        QTest::newRow("101 places") << D::TooManyPlaces << "101 places; 1 to 100 expected";
        QTest::newRow("lengths differ") << D::LengthsDiffer << "the records' strings differ in length";
        QTest::newRow("university past lugar") << D::UniversityBeyondLugar << "is not a line of lugar, or repeated";
        QTest::newRow("university 0") << D::UniversityZero << "university 0 is not a line of lugar";
        QTest::newRow("university twice") << D::UniversityRepeated << "is not a line of lugar, or repeated";
        QTest::newRow("mark 3.0") << D::MarkOutOfRange << "mark 30 out of 5.0-14.0";
        QTest::newRow("name past carrenue") << D::NameBeyondCarrenue << "is not a line of carrenue";
        QTest::newRow("eleven specific names") << D::ElevenSpecificNames << "more than 10 specific names";
    }
    void validatorChecksThePerTitleRecords()
    {
        QFETCH(RecordDamage, damage);
        QFETCH(QString, message);
        if (!QFile::exists(dataCompiler()))
            QSKIP("the data compiler is not built");
        Fixture fx;
        QVERIFY(fx.copySampleData());
        QByteArray grados = readSample(QStringLiteral("datgrados"));
        QByteArray carn = readSample(QStringLiteral("datcarn"));
        QByteArray carnue = readSample(QStringLiteral("datcarnue"));
        QCOMPARE(grados.size(), datgradosSize);
        QCOMPARE(carn.size(), placePairSize);
        QCOMPARE(carnue.size(), placePairSize);
        const int titles = lineCount(QStringLiteral("cas/carreran"));
        const int universities = lineCount(QStringLiteral("lugar"));
        QVERIFY(titles < maxTitles && universities + 1 < 255); // room past both tables
        const auto field = [](int t, int f) { return (qsizetype(t - 1) * datgradosFields + f - 1) * 4; };
        const auto place = [](int t) { return qsizetype(t - 1) * (maxPlacesPerTitle + 1); };
        // A title with eleven places or more.
        int many = 0;
        for (int t = 1; t <= titles && !many; ++t)
            if (quint8(carn[place(t)]) >= 11)
                many = t;
        QVERIFY(many > 0);
        const qsizetype at = place(many);
        using D = RecordDamage;
        switch (damage) {
        case D::BeyondLastTitle: setInt32(grados, field(titles + 1, 1), 1); break;
        case D::Branch: setInt32(grados, field(1, FieldBranch), 6); break;
        case D::Subgroup: setInt32(grados, field(1, FieldSubgroup), lineCount("cas/carreranb") + 1); break;
        case D::Itinerary: setInt32(grados, field(1, FieldItinerary1), 13); break;
        case D::Profession: setInt32(grados, field(1, FieldProfession1), lineCount("cas/profesio") + 1); break;
        case D::Family: setInt32(grados, field(1, FieldFamily), 27); break;
        case D::CodeRepeated:
            setInt32(grados, field(2, FieldCode), qFromLittleEndian<qint32>(grados.constData() + field(1, FieldCode)));
            break;
        case D::WeightingSubject:
            setInt32(grados, field(1, FieldSubject1), lineCount("cas/materiasp") + 1);
            break;
        case D::PlacesForNoTitle:
            carn[place(titles + 1)] = 1;
            carn[place(titles + 1) + 1] = 1;
            break;
        case D::TooManyPlaces: carn[at] = char(101); break;
        case D::LengthsDiffer: carn[placeRecordSize + at] = char(quint8(carn[at]) - 1); break;
        case D::UniversityBeyondLugar: carn[at + 1] = char(universities + 1); break;
        case D::UniversityZero: carn[at + 1] = 0; break;
        case D::UniversityRepeated: carn[at + 2] = carn[at + 1]; break;
        case D::MarkOutOfRange: carn[placeRecordSize + at + 1] = char(30); break;
        case D::NameBeyondCarrenue:
            carnue[placeRecordSize + at + 1] = char(lineCount("cas/carrenue") + 1);
            break;
        case D::ElevenSpecificNames:
            for (int j = 1; j <= 11; ++j)
                carnue[placeRecordSize + at + j] = char(j);
            break;
        }
        fx.write(QStringLiteral("datgrados"), grados);
        fx.write(QStringLiteral("datcarn"), carn);
        fx.write(QStringLiteral("datcarnue"), carnue);
        int code = 0;
        const QString out = runDataCompiler({QStringLiteral("validate"), fx.dataFolder()}, &code);
        QVERIFY2(out.contains(message), qPrintable(out.right(2000)));
        QVERIFY(code > 0);
    }
};

QTEST_GUILESS_MAIN(UnivData)
#include "tst_univdata.moc"
