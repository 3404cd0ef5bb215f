// The centre listings on the built sample folder: the map's markers and the
// listings agree, every comarca and zone lists its own centres, and the
// places path reaches real municipalities. No centre name is relied on.

#include "centrelistings.h"
#include "gradosload.h"
#include "screenloads.h"
#include "comarcas.h"
#include "fakeplatform.h"
#include "fixture.h"
#include "places.h"
#include "regionmap.h"
#include "startup.h"
#include "state.h"
#include "texts.h"
#include "vocfiles.h"

#include <QDir>
#include <QRegularExpression>
#include <QTest>

using namespace sendera;
using namespace sendera::test;

namespace {

int titleLine(const Table60 &lines, const QString &name)
{
    for (int i = 1; i <= lines.count; ++i)
        if (lines.text(i).trimmed() == name)
            return i;
    return 0;
}

// Fits the community listings, where a leading dash marks a province heading. In the place
// listings below the dash marks a centre row instead, so this helper must not be used on those.
bool isCentreRow(const ListingRow &r) { return !r.text.startsWith(QLatin1Char('-')) && !r.text.trimmed().isEmpty(); }

} // namespace

class TestCentreSample : public QObject {
    Q_OBJECT

    FakePlatform platform_;
    // Stays empty when the sample folder is not set, which tells the clean-up that the current
    // directory was not changed.
    QString previousDir_;

private slots:
    void initTestCase()
    {
        // A skip here skips the whole class, but Qt still runs cleanupTestCase afterwards.
        if (sampleDataFolder().isEmpty())
            QSKIP("SENDERA_DATA is not set");
        previousDir_ = QDir::currentPath();
        QVERIFY(QDir::setCurrent(sampleDataFolder()));
        // Starts from empty tables, then loads in dependency order: the language folder is set
        // before texts are read, and the texts are read before they are distributed.
        releaseTables();
        dataStore().languageFolder = QStringLiteral("cas/");
        QVERIFY(loadInterfaceTexts());
        distributeInterfaceTexts();
        // The tables as the screens' creation loads them.
        QVERIFY(loadDegreesLanguageFiles());
        QVERIFY(loadDegreesCommonFiles());
        QVERIFY(loadItinerariesScreen());
        QVERIFY(loadBasicScreen());
        QVERIFY(loadComarcas());
        QVERIFY(loadComarcasm());
        // Runs last because it works on the place and comarca tables loaded above.
        prepareCodedPlaceTables();
        // A loader could report a problem to the user and still return true; an empty message list
        // rules that out.
        QCOMPARE(platform_.messages, QStringList());
    }
    void cleanupTestCase()
    {
        if (!previousDir_.isEmpty())
            QDir::setCurrent(previousDir_);
    }

    void markersAndListingsAgree_data();
    void markersAndListingsAgree();
    void everyCatalanAndMadridCentreHasItsPlace();
    void placesPathOfARealProvince();
};

void TestCentreSample::markersAndListingsAgree_data()
{
    // The titles are looked up by their exact wording, accents included, so a renamed title in the
    // sample fails at the lookup and not as an empty listing.
    QTest::addColumn<QString>("title");
    QTest::newRow("administration") << QStringLiteral("Técnico en Gestión Administrativa");
    QTest::newRow("computing") << QStringLiteral("Técnico en Sistemas Microinformáticos y Redes");
}

// A community with a marker lists centres with nine-digit telephones, under
// headings that name its provinces; one without a marker lists none.
void TestCentreSample::markersAndListingsAgree()
{
    QFETCH(QString, title);
    const int t = titleLine(vocationalData().fp2.lines, title);
    QVERIFY2(t > 0, qPrintable(title));
    const CommunityFlags offered = communitiesOffering(t, TrainingLevel::Intermediate);
    static const QRegularExpression telephone(QStringLiteral("^\\d{9}$"));
    int communities = 0;
    for (int r = 1; r <= communityCount; ++r) {
        // A fresh selection for each community, so no province of the previous one can remain in
        // it.
        RegionSelection s;
        resolveCommunity(placeData().comunida, r, s);
        const QList<ListingRow> rows = centresForTitle(placeData(), s, ListingOptions::intermediate(), t);
        // Checks both directions at once: a marker without centres fails, and so do centres
        // without a marker. The flags are indexed from 1, like the communities.
        QCOMPARE(!rows.isEmpty(), offered[size_t(r)]);
        if (rows.isEmpty())
            continue;
        ++communities;
        for (const ListingRow &row : rows) {
            if (row.text.startsWith(QStringLiteral("- "))) {
                bool province = false;
                // Drops the dash and the space, so "- Sevilla" is compared as "Sevilla", and
                // accepts a match with whichever of the community's provinces has that header.
                for (int k = 1; k <= s.provinceCount; ++k)
                    province = province || row.text.mid(2).trimmed() == s.provinceHeader[size_t(k)].str().trimmed();
                QVERIFY2(province, qPrintable(row.text));
            } else if (isCentreRow(row)) {
                QVERIFY2(telephone.match(row.telephone).hasMatch(), qPrintable(row.text + row.telephone));
                // Centre rows are padded or cut to one fixed width, so what follows the text stays
                // aligned.
                QCOMPARE(row.text.size(), centreColumns);
            }
        }
    }
    // Guards against a pass where markers and listings agree simply because both are nearly empty.
    QVERIFY2(communities >= 10, "a common title is taught in most communities");
}

// Every Catalan centre with an intermediate title lists under exactly one
// comarca or sub-area, every Madrid one under exactly one zone.
void TestCentreSample::everyCatalanAndMadridCentreHasItsPlace()
{
    const ComarcaTables &t = comarcaTables();
    // Counts the centres of one place by its dash rows; each true comparison adds 1 to the sum.
    const auto count = [](PlaceKind kind, const QByteArray &code) {
        PlaceQuery q;
        q.kind = kind;
        q.code = code;
        int centres = 0;
        for (const ListingRow &r :
             placeCentres(placeData(), vocationalData(), ListingOptions::intermediate(), q).rows)
            centres += r.text.startsWith(QLatin1Char('-'));
        return centres;
    };
    int catalan = 0;
    // The comarca divided into sub-areas is left out of the sum, since its centres are counted
    // under the sub-areas and would otherwise count twice.
    for (int n = 1; n <= t.comarcaLines; ++n)
        if (n != comarcaSubAreaOf)
            catalan += count(PlaceKind::Comarca, t.comarcaCode(n));
    int madrid = 0;
    for (int z = 1; z <= zoneCount; ++z)
        madrid += count(PlaceKind::Zone, t.zoneCode(z));

    // The expected totals come straight from the place tables, list 4 for Catalonia and list 2 for
    // Madrid: a line counts when it has a code and at least one intermediate title.
    const PlaceData &p = placeData();
    int codedCatalan = 0, codedMadrid = 0;
    for (int i = 1; i <= p.lu[4].count; ++i)
        codedCatalan += !p.comarcaCode[size_t(i)].isEmpty() && p.datluggm.count(4, i) > 0;
    for (int i = 1; i <= p.lu[2].count; ++i)
        codedMadrid += !p.zoneCode[size_t(i)].isEmpty() && p.datluggm.count(2, i) > 0;
    // Without these two checks, tables lacking codes would let the comparisons pass as 0 equal to
    // 0.
    QVERIFY(codedCatalan > 0);
    QVERIFY(codedMadrid > 0);
    QCOMPARE(catalan, codedCatalan);
    QCOMPARE(madrid, codedMadrid);
}

// The first province of Andalucía: its municipalities, then every centre of
// the province with its titles, scrolled to the last municipality.
void TestCentreSample::placesPathOfARealProvince()
{
    RegionSelection s;
    resolveCommunity(placeData().comunida, 1, s);
    const ListingOptions o = ListingOptions::intermediate();
    const QByteArray entry = s.provinceEntry(1);
    const QList<Municipality> towns = municipalitiesOf(placeData(), o, entry, false);
    // Two towns or more make the last one differ from the first, so the scroll target has to be
    // found and cannot simply be the top.
    QVERIFY(towns.size() >= 2);
    const QList<Municipality> everyTown = municipalitiesOf(placeData(), o, entry, true);
    // The flag set to true may add municipalities but must not lose one.
    QVERIFY(everyTown.size() >= towns.size());

    PlaceQuery q;
    q.entry = entry;
    q.municipalityLine = towns.last().firstLine;
    const PlaceListing l = placeCentres(placeData(), vocationalData(), o, q);
    // A target of 0 would mean the listing was not scrolled to the chosen municipality.
    QVERIFY(l.targetRow > 0);
    QVERIFY(l.rows[l.targetRow].text.startsWith(QLatin1Char('-')));
    QVERIFY(l.rows[l.targetRow].text.mid(1).startsWith(towns.last().key.trimmed()));
    int titles = 0;
    for (const ListingRow &r : l.rows) {
        // Title 0 marks rows that are not titles, such as centre rows and blanks.
        if (r.title == 0)
            continue;
        ++titles;
        // A title row carries the table line unaltered, so the text and its number must agree
        // exactly.
        QCOMPARE(r.text, vocationalData().fp2.lines.text(r.title));
    }
    QVERIFY(titles > 0);
    QVERIFY(l.rows.size() <= listingRowCapacity);

    // The all-training view of the same province has at least as many centres.
    q.allTraining = true;
    // Compares centres and not rows, because the wider view also changes how many title rows stand
    // under a centre.
    const auto centres = [](const PlaceListing &p) {
        return std::count_if(p.rows.begin(), p.rows.end(),
                             [](const ListingRow &r) { return r.text.startsWith(QLatin1Char('-')); });
    };
    QVERIFY(centres(placeCentres(placeData(), vocationalData(), o, q)) >= centres(l));
}

QTEST_MAIN(TestCentreSample)
#include "tst_centresample.moc"
