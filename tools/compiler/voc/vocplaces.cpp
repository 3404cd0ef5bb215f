// Places: comunida, the centres of lu1-lu4 (generated from the municipality
// lists of data/voc/centros.txt) and the titles each centre offers.

#include "voc.h"

#include "places.h"
#include "textops.h"

#include <QFile>
#include <QSet>

namespace senderac::voc {

using sendera::TitlesAtPlace;

namespace {

struct Province {
    QString name;
    int community = 0;
    QByteArray code; // data-set digit + letter
};

struct Communities {
    QList<QString> names; // 1..19 at 0..18
    QList<int> bases;
    QList<Province> provinces;
    const Province *province(const QString &name) const
    {
        for (const Province &p : provinces)
            if (p.name == name)
                return &p;
        return nullptr;
    }
};

Communities readCommunities(Build &b)
{
    Communities c;
    int provincesOfCurrent = 0;
    for (const Record &r : readRecords(b, QStringLiteral("voc/comunida.txt"))) {
        if (r.key == QLatin1String("community") && r.fields.size() >= 3) {
            if (r.fields[0].toInt() != c.names.size() + 1)
                b.error(r.file, r.line, QStringLiteral("communities must be numbered 1 to 19 in order"));
            c.names.append(r.fields[2]);
            c.bases.append(r.fields[1].toInt());
            provincesOfCurrent = 0;
        } else if (r.key == QLatin1String("province") && r.fields.size() >= 1 && !c.names.isEmpty()) {
            ++provincesOfCurrent;
            Province p;
            p.name = r.fields[0];
            p.community = int(c.names.size());
            p.code = sendera::provinceCodeEntry(c.bases.last() + provincesOfCurrent);
            if (p.code.isEmpty())
                b.error(r.file, r.line, QStringLiteral("entry %1 is beyond the province code table").arg(c.bases.last() + provincesOfCurrent));
            c.provinces.append(p);
        } else {
            b.error(r.file, r.line, QStringLiteral("expected \"community | n | base | name\" or \"province | name\""));
        }
    }
    if (c.names.size() != 19)
        b.error(QStringLiteral("data/voc/comunida.txt"), 0, QStringLiteral("19 communities are needed"));
    return c;
}

void writeCommunities(Build &b, const Communities &c)
{
    QList<OutputLine> out;
    const QString file = QStringLiteral("data/voc/comunida.txt");
    for (int r = 0; r < c.names.size(); ++r)
        out.append({QStringLiteral("%1").arg(c.bases[r], 2, 10, QLatin1Char('0')) + c.names[r], file, 0});
    for (const Province &p : c.provinces)
        out.append({QStringLiteral("%1").arg(p.community, 2, 10, QLatin1Char('0')) + p.name, file, 0});
    b.writeText(QStringLiteral("comunida"), out);
}

// Lines of a geo source: "number code name" or "number ine name".
QList<QStringList> geoRecords(Build &b, const QString &relative)
{
    QList<QStringList> out;
    if (!b.sourceExists(relative))
        return out;
    for (const SourceLine &l : b.readSourceRecords(relative)) {
        const QString t = l.text.trimmed();
        const int s1 = int(t.indexOf(QLatin1Char(' ')));
        const int s2 = s1 < 0 ? -1 : int(t.indexOf(QLatin1Char(' '), s1 + 1));
        if (s1 < 0)
            continue;
        if (s2 < 0)
            out.append({t.left(s1), t.mid(s1 + 1)});
        else
            out.append({t.left(s1), t.mid(s1 + 1, s2 - s1 - 1), t.mid(s2 + 1)});
    }
    return out;
}

// Comarca and zone codes of the municipalities, from the maps' sources.
struct RegionCodes {
    bool catalonia = false, madrid = false;
    QMap<QString, QString> comarcaOfTown;  // municipality -> code
    QMap<QString, QString> subArea;        // Barcelonès municipality or district -> code
    QMap<QString, QString> zoneOfTown;     // Madrid-region municipality -> code
};

RegionCodes readRegionCodes(Build &b)
{
    RegionCodes rc;
    QMap<int, QString> comarcaCode;
    // The first 41 lines are the comarcas ("number code name"), the rest
    // the sub-areas of the Barcelonès ("code name").
    int comarcaLines = 0;
    for (const QStringList &f : geoRecords(b, QStringLiteral("geo/comarcas.txt"))) {
        if (comarcaLines < 41 && f.size() == 3) {
            comarcaCode.insert(f[0].toInt(), f[1]);
            ++comarcaLines;
        } else if (f.size() >= 2) {
            rc.subArea.insert(f.mid(1).join(QLatin1Char(' ')), f[0]);
        }
    }
    for (const QStringList &f : geoRecords(b, QStringLiteral("geo/comarcas-municipis.txt")))
        if (f.size() == 3 && comarcaCode.contains(f[0].toInt()))
            rc.comarcaOfTown.insert(f[2], comarcaCode.value(f[0].toInt()));
    QMap<int, QString> zoneCode;
    for (const QStringList &f : geoRecords(b, QStringLiteral("geo/comarcasm.txt")))
        if (f.size() == 3 && !zoneCode.contains(f[0].toInt()))
            zoneCode.insert(f[0].toInt(), f[1]);
    for (const QStringList &f : geoRecords(b, QStringLiteral("geo/madrid-zonas.txt")))
        if (f.size() == 3 && zoneCode.contains(f[0].toInt()))
            rc.zoneOfTown.insert(f[2], zoneCode.value(f[0].toInt()));
    rc.catalonia = !rc.comarcaOfTown.isEmpty();
    rc.madrid = !rc.zoneOfTown.isEmpty();
    return rc;
}

// How a community names its centres (data/voc/nombres.txt).
struct CentreNames {
    QStringList forms, names;     // "IES {}", and the names for it
    QString shortForm;
    QStringList shortNames;       // for the long-key provinces
    int sourceLine = 0;
};

QHash<int, CentreNames> readCentreNames(Build &b)
{
    const QString file = QStringLiteral("data/voc/nombres.txt");
    QHash<int, CentreNames> out;
    int community = 0;
    const auto items = [](const QString &text) {
        QStringList list;
        for (const QString &item : text.split(QLatin1Char(';')))
            if (!item.trimmed().isEmpty())
                list.append(item.trimmed());
        return list;
    };
    for (const SourceLine &l : b.readSourceRecords(QStringLiteral("voc/nombres.txt"))) {
        const QString text = l.text.trimmed();
        if (text.startsWith(QLatin1String("=="))) {
            bool ok = false;
            community = text.mid(2).trimmed().section(QLatin1Char(' '), 0, 0).toInt(&ok);
            if (!ok || community < 1 || community > 19 || out.contains(community)) {
                b.error(file, l.line, QStringLiteral("expected \"== N community\", each community 1-19 once"));
                community = 0;
                continue;
            }
            out[community].sourceLine = l.line;
            continue;
        }
        if (community == 0) {
            b.error(file, l.line, QStringLiteral("text before the first \"==\" community"));
            continue;
        }
        CentreNames &c = out[community];
        const QString key = text.section(QLatin1Char(':'), 0, 0);
        const QString value = text.section(QLatin1Char(':'), 1).trimmed();
        if (key == QLatin1String("forms")) c.forms = items(value);
        else if (key == QLatin1String("sform")) c.shortForm = value;
        else if (key == QLatin1String("names")) c.names = items(value);
        else if (key == QLatin1String("short")) c.shortNames = items(value);
        else b.error(file, l.line, QStringLiteral("expected forms:, sform:, names: or short:"));
        for (const QString &form : key == QLatin1String("forms") ? c.forms : key == QLatin1String("sform") ? QStringList{value} : QStringList())
            if (!form.contains(QLatin1String("{}")))
                b.error(file, l.line, QStringLiteral("a form holds \"{}\" for the name"));
    }
    for (auto it = out.begin(); it != out.end(); ++it)
        if (it->forms.isEmpty() || it->names.isEmpty() || it->shortForm.isEmpty() || it->shortNames.isEmpty())
            b.error(file, it->sourceLine, QStringLiteral("a community needs forms:, sform:, names: and short:"));
    return out;
}

// A small deterministic hash of a text (FNV-1a), so the generated centres do
// not depend on Qt's randomised hashing.
quint32 stableHash(const QString &s)
{
    quint32 h = 2166136261u;
    for (const char c : s.toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    return h;
}

// One generated centre line, with the title offer worked out later.
struct Centre {
    int set = 0;
    QString text; // 60 characters
    QString file;
    int line = 0;
    QString province;
};

QString fitted(const QString &s, int width) { return s.left(width).leftJustified(width, QLatin1Char(' ')); }

// The telephone: the province's prefix, then digits from a hash of the
// centre, the first of them 2-8 as in real subscriber numbers; unique in the
// province.
QString telephone(const QString &prefix, const QString &centreKey, QSet<QString> &used)
{
    const int rest = 9 - int(prefix.size());
    for (quint32 attempt = 0;; ++attempt) {
        quint32 h = stableHash(centreKey + QLatin1Char('#') + QString::number(attempt));
        QString number = prefix + QChar(QLatin1Char('2' + char(h % 7)));
        for (int i = 1; i < rest; ++i) {
            h = h * 1103515245u + 12345u;
            number += QChar(QLatin1Char('0' + char((h >> 16) % 10)));
        }
        if (!used.contains(number)) {
            used.insert(number);
            return number;
        }
    }
}

} // namespace

void buildPlaces(Build &b, const QList<TitleLevel> &levels)
{
    const Communities communities = readCommunities(b);
    writeCommunities(b, communities);
    const RegionCodes codes = readRegionCodes(b);

    const QHash<int, CentreNames> centreNames = readCentreNames(b);
    QList<Centre> centres;
    QSet<QString> phones; // per province
    QStringList prefixes; // the province's (one chosen per centre)
    const Province *province = nullptr;
    QString prefix;
    int provinceIndex = 0;
    int centreIndex = 0;
    QSet<QString> provincesSeen;
    for (const Record &r : readRecords(b, QStringLiteral("voc/centros.txt"))) {
        if (r.key == QLatin1String("province")) {
            province = communities.province(r.fields.value(0));
            prefix = r.fields.value(1);
            if (!province)
                b.error(r.file, r.line, QStringLiteral("\"%1\" is not a province of comunida.txt").arg(r.fields.value(0)));
            else if (provincesSeen.contains(province->name))
                b.error(r.file, r.line, QStringLiteral("province listed twice"));
            if (province)
                provincesSeen.insert(province->name);
            prefixes = prefix.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (const QString &p : prefixes)
                if (p.size() < 2 || p.size() > 3 || !p.front().isDigit() || p.toInt() < 10)
                    b.error(r.file, r.line, QStringLiteral("a telephone prefix has two or three digits"));
            if (prefixes.isEmpty())
                b.error(r.file, r.line, QStringLiteral("the province needs a telephone prefix"));
            ++provinceIndex;
            centreIndex = 0;
            phones.clear();
            continue;
        }
        if (r.key != QLatin1String("town") || r.fields.size() < 2) {
            b.error(r.file, r.line, QStringLiteral("expected \"town | municipality [| district] | centres\""));
            continue;
        }
        if (!province)
            continue;
        // "name = shown": the municipality's name for the comarca and zone
        // lists, and the short form its 17 columns show.
        const int eq = int(r.fields[0].indexOf(QStringLiteral(" = ")));
        const QString town = eq < 0 ? r.fields[0] : r.fields[0].left(eq).trimmed();
        const QString shown = eq < 0 ? town : r.fields[0].mid(eq + 3).trimmed();
        if (shown.size() > 17)
            b.error(r.file, r.line, QStringLiteral("\"%1\" is longer than the 17 columns of a municipality; give \"name = short\"").arg(shown));
        const QString district = r.fields.size() > 2 ? r.fields[1] : QString();
        const int count = r.fields.last().toInt();
        if (count < 1 || count > 60)
            b.error(r.file, r.line, QStringLiteral("a municipality has 1 to 60 centres here"));
        const bool longKey = sendera::isLongKeyProvince(province->code);
        const int set = province->code.at(0) - '0';
        QChar letter = QChar::fromLatin1(province->code.at(1));
        // The comarca or zone code's second character goes to column 45.
        QString codeChar;
        const int community = province->community;
        if (community == 9) {
            QString code = town == QLatin1String("Barcelona") ? codes.subArea.value(district)
                                                              : codes.subArea.value(town, codes.comarcaOfTown.value(town));
            if (code.size() != 2) {
                b.error(r.file, r.line, QStringLiteral("no comarca code for %1 %2").arg(town, district));
                code = QStringLiteral("  ");
            } else {
                const QChar want = letter == QLatin1Char('A') ? QLatin1Char('5') : letter;
                if (code.at(0) != want)
                    b.error(r.file, r.line, QStringLiteral("%1 belongs to comarca code %2, not to province %3").arg(town, code, province->name));
            }
            codeChar = code.mid(1, 1);
        } else if (community == 13) {
            const QString code = letter == QLatin1Char('H') ? codes.zoneOfTown.value(QStringLiteral("Madrid"))
                                                            : codes.zoneOfTown.value(town);
            if (code.size() != 2)
                b.error(r.file, r.line, QStringLiteral("no Madrid zone for %1").arg(town));
            codeChar = code.size() == 2 ? code.mid(1, 1) : QStringLiteral(" ");
        }
        const bool coded = !codeChar.isEmpty();
        const auto found = centreNames.constFind(community);
        const CentreNames *pool = found == centreNames.cend() ? nullptr : &found.value();
        if (!pool) {
            b.error(r.file, r.line, QStringLiteral("data/voc/nombres.txt has no names for community %1").arg(community));
            continue;
        }
        const QStringList &names = longKey ? pool->shortNames : pool->names;
        const int width = longKey ? (coded ? 8 : 9) : (coded ? 26 : 27);
        const int start = int(stableHash(province->name + QLatin1Char('|') + town + QLatin1Char('|') + district) % quint32(names.size()));
        if (count > names.size() * (longKey ? 1 : int(pool->forms.size())))
            b.error(r.file, r.line, QStringLiteral("%1 centres but only %2 different names for them in nombres.txt").arg(count).arg(names.size() * (longKey ? 1 : pool->forms.size())));
        for (int k = 0; k < count; ++k, ++centreIndex) {
            // Consecutive names; a second round takes the next form.
            const int i = start + k;
            const QString form = longKey ? pool->shortForm : pool->forms[(i / int(names.size())) % int(pool->forms.size())];
            const QString name = QString(form).replace(QLatin1String("{}"), names[i % int(names.size())]);
            if (name.size() > width)
                b.error(QStringLiteral("data/voc/nombres.txt"), pool->sourceLine,
                        QStringLiteral("\"%1\" is longer than the %2 characters of a centre name in %3").arg(name).arg(width).arg(province->name));
            QString text = longKey ? fitted(shown, 17) + fitted(district, 18) + fitted(name, width)
                                   : fitted(shown, 17) + fitted(name, width);
            if (coded)
                text += codeChar;
            text = QString(letter) + text
                + telephone(prefixes.value(int(stableHash(town + district + QString::number(k)) % quint32(qMax(1, int(prefixes.size()))))),
                            province->name + QLatin1Char('|') + town + QLatin1Char('|') + district + QLatin1Char('|') + QString::number(k), phones)
                + QStringLiteral("      ");
            if (utf8Size(text) > 60 + 6)
                b.error(r.file, r.line, QStringLiteral("too many accented letters for the 60-byte slot"));
            centres.append({set, text, r.file, r.line, province->name});
        }
    }
    for (const Province &p : communities.provinces)
        if (!provincesSeen.contains(p.name))
            b.error(QStringLiteral("data/voc/centros.txt"), 0, QStringLiteral("province %1 has no centres").arg(p.name));

    // Lines per data set, in the source's order.
    QList<QList<OutputLine>> sets(5);
    QList<QList<int>> centreOfLine(5);
    for (int i = 0; i < centres.size(); ++i) {
        const Centre &c = centres[i];
        if (c.set < 1 || c.set > 4)
            continue;
        sets[c.set].append({c.text, c.file, c.line});
        centreOfLine[c.set].append(i);
    }
    for (int s = 1; s <= 4; ++s) {
        if (sets[s].size() > sendera::placeLines)
            b.error(QStringLiteral("data/voc/centros.txt"), 0, QStringLiteral("lu%1 would have %2 lines; it holds 1100").arg(s).arg(sets[s].size()));
        b.writeText(QStringLiteral("lu%1").arg(s), sets[s].mid(0, sendera::placeLines));
    }

    // The offer: every centre takes the next titles of each level in turn,
    // so that neighbouring titles (one family) go together and every title is
    // offered somewhere. How many of each level follows the centre's place in
    // a fixed ten-step pattern.
    static const int higherPattern[10] = {3, 1, 4, 2, 5, 2, 3, 0, 6, 2};
    static const int middlePattern[10] = {3, 2, 1, 4, 2, 5, 2, 3, 2, 1};
    static const int basicPattern[10] = {1, 0, 0, 1, 0, 2, 0, 1, 1, 0};
    const int *patterns[3] = {higherPattern, middlePattern, basicPattern};
    const char *files[3] = {"datluggs", "datluggm", "datlugbas"};
    for (int level = 0; level < 3 && level < levels.size(); ++level) {
        QList<int> titles;
        int n = 0;
        for (const TitleLine &l : levels[level].lines) {
            ++n;
            if (l.kind == TitleLine::Title)
                titles.append(n);
        }
        auto table = std::make_unique<TitlesAtPlace>();
        int cursor = 0;
        int ordinal = 0;
        for (int s = 1; s <= 4; ++s)
            for (int p = 1; p <= sets[s].size() && p <= sendera::placeLines; ++p, ++ordinal) {
                const int want = qMin(patterns[level][(ordinal * 7 + s) % 10], int(titles.size()));
                QList<int> offer;
                for (int k = 0; k < want; ++k)
                    offer.append(titles[(cursor + k) % titles.size()]);
                cursor = titles.isEmpty() ? 0 : (cursor + want) % int(titles.size());
                table->setTitles(s, p, offer);
            }
        b.writeBinary(QString::fromLatin1(files[level]), sendera::writeTitlesAtPlace(*table));
    }
}

// ---- Validation -------------------------------------------------------------------

namespace {

struct BuiltTitles {
    bool ok = false;
    int lines = 0;
    QSet<int> titles; // title lines (not headings)
};

BuiltTitles builtTitles(Validate &v, const QString &file, bool basic)
{
    BuiltTitles t;
    const QList<QByteArray> lines = optionalLines(v, file, &t.ok);
    const int offset = basic ? 9 : 0;
    t.lines = qMax(0, int(lines.size()) - offset);
    for (int i = offset; i < lines.size(); ++i) {
        const QByteArray &l = lines[i];
        const bool heading = basic ? (l.size() > 1 && l.at(1) == '-') : l.startsWith('-');
        if (!heading)
            t.titles.insert(i + 1 - offset);
    }
    return t;
}

} // namespace

void validatePlaces(Validate &v)
{
    const QString cf = QStringLiteral("comunida");
    const QList<QByteArray> com = v.readLines(cf);
    if (com.size() < 19) {
        v.problem(cf, 0, QStringLiteral("fewer than 19 communities"));
        return;
    }
    if (com.size() > 1100)
        v.problem(cf, 1101, QStringLiteral("more than 1100 lines"));
    // Provinces of each community in listing order, their codes, and the
    // letters each data set may use.
    QList<int> base(20, 0);
    QList<QList<QByteArray>> provinceCodes(20);
    for (int r = 1; r <= 19; ++r) {
        bool ok = false;
        base[r] = com[r - 1].left(2).toInt(&ok);
        if (!ok || (r > 1 && base[r] <= base[r - 1]))
            v.problem(cf, r, QStringLiteral("base indices must be two-digit numbers that increase"));
    }
    int previous = 0;
    for (int i = 19; i < com.size(); ++i) {
        bool ok = false;
        const int r = com[i].left(2).toInt(&ok);
        if (!ok || r < 1 || r > 19) {
            v.problem(cf, i + 1, QStringLiteral("a province line needs its community number (1-19)"));
            continue;
        }
        if (r < previous)
            v.problem(cf, i + 1, QStringLiteral("provinces must follow their communities' order"));
        previous = r;
        provinceCodes[r].append(sendera::provinceCodeEntry(base[r] + int(provinceCodes[r].size()) + 1));
    }
    QList<QSet<char>> lettersOf(5);
    QList<QSet<char>> unusedOf(5);
    for (int r = 1; r <= 19; ++r) {
        const QByteArray first = sendera::provinceCodeEntry(base[r] + 1);
        if (first.isEmpty()) {
            v.problem(cf, r, QStringLiteral("base index outside the province code table"));
            continue;
        }
        for (const QByteArray &code : provinceCodes[r]) {
            if (code.isEmpty() || code.at(0) != first.at(0))
                v.problem(cf, r, QStringLiteral("all provinces of a community must share its data set"));
            else
                lettersOf[code.at(0) - '0'].insert(code.at(1));
        }
        // Entries of the community's scan range that are not its provinces.
        const int end = r < 19 ? base[r + 1] : base[r] + 1;
        for (int e = base[r] + int(qMax<qsizetype>(1, provinceCodes[r].size())) + 1; e <= end; ++e) {
            const QByteArray code = sendera::provinceCodeEntry(e);
            if (!code.isEmpty() && code.at(0) >= '1' && code.at(0) <= '4')
                unusedOf[code.at(0) - '0'].insert(code.at(1));
        }
    }

    const BuiltTitles higher = builtTitles(v, QStringLiteral("cas/fp"), false);
    const BuiltTitles middle = builtTitles(v, QStringLiteral("cas/fp2"), false);
    const BuiltTitles basic = builtTitles(v, QStringLiteral("cas/fpba"), true);
    QList<std::shared_ptr<TitlesAtPlace>> offers;
    const char *names[3] = {"datluggs", "datluggm", "datlugbas"};
    const BuiltTitles *levelTitles[3] = {&higher, &middle, &basic};
    QList<QSet<int>> offered(3);
    for (int level = 0; level < 3; ++level) {
        auto t = std::make_shared<TitlesAtPlace>();
        bool ok = false;
        const QByteArray bytes = v.read(QString::fromLatin1(names[level]), &ok);
        if (ok && (bytes.size() != TitlesAtPlace::fileSize || !sendera::fillTitlesAtPlace(bytes, *t)))
            v.problem(QString::fromLatin1(names[level]), 0, QStringLiteral("not 457600 bytes"));
        offers.append(t);
    }

    // Comarca and zone codes of the maps' files.
    bool comOk = false, zonOk = false;
    QSet<QString> comarcaCodes, zoneFirstCodes;
    for (const QByteArray &l : optionalLines(v, QStringLiteral("comarcas"), &comOk))
        comarcaCodes.insert(QString::fromUtf8(l.left(2)));
    QSet<int> zonesSeen;
    for (const QByteArray &l : optionalLines(v, QStringLiteral("comarcasm"), &zonOk)) {
        const int z = l.mid(2, 2).toInt();
        if (!zonesSeen.contains(z))
            zoneFirstCodes.insert(QString::fromUtf8(l.left(2)));
        zonesSeen.insert(z);
    }

    for (int s = 1; s <= 4; ++s) {
        const QString file = QStringLiteral("lu%1").arg(s);
        const QList<QByteArray> lines = v.readLines(file);
        if (lines.size() > sendera::placeLines)
            v.problem(file, 1101, QStringLiteral("more than 1100 lines"));
        // The coded ranges of the rewrite.
        int codedFrom = 0, codedTo = -1;
        if (s == 4) {
            for (int i = 0; i < lines.size() && !codedFrom; ++i)
                if (lines[i].startsWith('5') || lines[i].startsWith('A'))
                    codedFrom = i + 1;
            codedTo = int(lines.size());
        } else if (s == 2) {
            int d = 0;
            for (int i = 0; i < lines.size() && !codedFrom; ++i)
                if (lines[i].startsWith('8') || lines[i].startsWith('H'))
                    codedFrom = i + 1;
            for (int i = 0; i < lines.size() && !d; ++i)
                if (lines[i].startsWith('D'))
                    d = i + 1;
            if (d && codedFrom && d < codedFrom)
                v.problem(file, d, QStringLiteral("a \"D\" line comes before the Madrid block"));
            codedTo = d ? d - 1 : int(lines.size());
        }
        QMap<char, int> rowsOfProvince;
        QMap<char, QSet<QByteArray>> keysOfProvince;
        QMap<char, QByteArray> lastKey;
        char lastLetter = 0;
        QSet<char> provincesClosed;
        for (int i = 0; i < lines.size(); ++i) {
            const QByteArray &l = lines[i];
            const int p = i + 1;
            const char letter = l.isEmpty() ? ' ' : l.at(0);
            const char merged = (s == 4 && letter == 'A') ? '5' : (s == 2 && letter == 'H') ? '8' : letter;
            if (!lettersOf[s].contains(letter))
                v.problem(file, p, QStringLiteral("letter '%1' is not a province of this data set").arg(QChar::fromLatin1(letter)));
            if (unusedOf[s].contains(letter))
                v.problem(file, p, QStringLiteral("letter '%1' is an unused entry of a community's range").arg(QChar::fromLatin1(letter)));
            const QByteArray tel = sendera::utf8Mid(l, 46, 9);
            bool digits = tel.size() == 9;
            for (char c : tel)
                digits = digits && c >= '0' && c <= '9';
            if (!digits)
                v.problem(file, p, QStringLiteral("columns 46-54 must be a nine-digit telephone"));
            if (letter != lastLetter) {
                if (provincesClosed.contains(letter))
                    v.problem(file, p, QStringLiteral("the lines of a province must be together"));
                if (lastLetter)
                    provincesClosed.insert(lastLetter);
                lastLetter = letter;
                lastKey.remove(letter);
            }
            const QByteArray code = QByteArray(1, letter);
            const bool longKey = sendera::isLongKeyProvince(QByteArray::number(s) + letter);
            const QByteArray key = sendera::utf8Mid(l, 2, longKey ? 35 : 17);
            if (lastKey.value(letter) != key) {
                if (keysOfProvince[letter].contains(key))
                    v.problem(file, p, QStringLiteral("the centres of a municipality must be together"));
                keysOfProvince[letter].insert(key);
                lastKey[letter] = key;
            }
            if (p >= codedFrom && p <= codedTo && codedFrom) {
                const QString c = QString(QChar::fromLatin1(merged)) + QString::fromUtf8(sendera::utf8Mid(l, 45, 1));
                if (s == 4 && comOk && !comarcaCodes.contains(c))
                    v.problem(file, p, QStringLiteral("comarca code %1 is not in comarcas").arg(c));
                if (s == 2 && zonOk && !zoneFirstCodes.contains(c))
                    v.problem(file, p, QStringLiteral("zone code %1 is not a zone's first name in comarcasm").arg(c));
            }
            // Rows of the all-training listing of the province.
            // (centre, titles, a separator after the higher and after the
            // intermediate ones, an empty row)
            int titles = 0, separators = 0;
            for (int level = 0; level < 3; ++level) {
                const int n = offers[level]->count(s, p);
                titles += n;
                separators += level < 2 && n > 0;
            }
            rowsOfProvince[merged] += 1 + titles + separators + 1;
        }
        for (auto it = rowsOfProvince.cbegin(); it != rowsOfProvince.cend(); ++it)
            if (it.value() > 1500)
                v.problem(file, 0, QStringLiteral("province '%1' lists %2 rows; the listing holds 1500").arg(QChar::fromLatin1(it.key())).arg(it.value()));
        for (auto it = keysOfProvince.cbegin(); it != keysOfProvince.cend(); ++it)
            if (it.value().size() > 200)
                v.problem(file, 0, QStringLiteral("province '%1' has more than 200 municipalities").arg(QChar::fromLatin1(it.key())));

        for (int level = 0; level < 3; ++level) {
            const QString name = QString::fromLatin1(names[level]);
            const TitlesAtPlace &t = *offers[level];
            for (int p = 1; p <= sendera::placeLines; ++p) {
                const auto &e = t.entry[size_t(s)][size_t(p)];
                if (e[0] < 0 || e[0] > 25)
                    v.problem(name, p, QStringLiteral("set %1: count %2 outside 0-25").arg(s).arg(e[0]));
                if (p > lines.size()) {
                    for (int k = 0; k < TitlesAtPlace::intsPerEntry; ++k)
                        if (e[size_t(k)] != 0) {
                            v.problem(name, p, QStringLiteral("set %1: an entry beyond the data set's last line must be 0").arg(s));
                            break;
                        }
                    continue;
                }
                QSet<int> seen;
                for (int k = 1; k <= t.count(s, p); ++k) {
                    const int title = t.title(s, p, k);
                    if (levelTitles[level]->ok && !levelTitles[level]->titles.contains(title))
                        v.problem(name, p, QStringLiteral("set %1: %2 is not a title line").arg(s).arg(title));
                    if (seen.contains(title))
                        v.problem(name, p, QStringLiteral("set %1: title %2 listed twice").arg(s).arg(title));
                    seen.insert(title);
                    offered[level].insert(title);
                }
            }
        }
    }
    for (int level = 0; level < 3; ++level) {
        if (!levelTitles[level]->ok)
            continue;
        const int lastLine = level == 2 ? -1 : levelTitles[level]->lines; // the artistic-cycles line is not a centre's title
        for (int title : levelTitles[level]->titles)
            if (title != lastLine && !offered[level].contains(title))
                v.problem(QString::fromLatin1(names[level]), 0, QStringLiteral("title %1 is offered nowhere").arg(title));
    }
}

} // namespace senderac::voc
