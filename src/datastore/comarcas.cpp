#include "comarcas.h"

#include "datafiles.h"
#include "platform.h"
#include "startup.h"
#include "textops.h"

namespace sendera {

namespace {
ZeroedTable<ComarcaTables> comarcas;
const TableRegistration comarcasReset([] { comarcas.release(); });
} // namespace

ComarcaTables &comarcaTables() { return comarcas.get(); }

QString ComarcaTables::comarcaName(int n) const
{
    return n >= 1 && n <= comarcaEntries ? comarca[size_t(n)].name.str() : QString();
}

QByteArray ComarcaTables::comarcaCode(int n) const
{
    return n >= 1 && n <= comarcaEntries ? comarca[size_t(n)].code.bytes() : QByteArray();
}

QString ComarcaTables::zoneNameText(int z, int k) const
{
    if (z < 1 || z > zoneCount || k < 1 || k > zoneNamesShown)
        return {};
    const int p = zoneName[size_t(z)][size_t(k)];
    return p >= 1 && p <= zonePlaces ? place[size_t(p)].name.str() : QString();
}

QByteArray ComarcaTables::zoneCode(int z) const
{
    if (z < 1 || z > zoneCount)
        return {};
    const int p = zoneName[size_t(z)][1];
    return p >= 1 && p <= zonePlaces ? place[size_t(p)].code.bytes() : QByteArray();
}

namespace {

// Columns from..from+n-1 (from 1) of a Latin-1 line, converted, trailing blanks removed.
QByteArray field(const QByteArray &line, int from, int n)
{
    return rightTrim(latin1ToUtf8(line.mid(from - 1, n)));
}

// The two-digit number of columns 3-4, read as an integer: leading blanks
// and a sign are allowed, anything else is not a number.
bool numberField(const QByteArray &line, int *value)
{
    const QByteArray s = line.mid(2, 2);
    int i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        ++i;
    if (i == s.size())
        return false;
    int v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    *value = negative ? -v : v;
    return true;
}

QByteArray latin1(const QString &s)
{
    QByteArray out;
    utf8ToLatin1(s, &out);
    return out;
}

} // namespace

int fillComarcas(const QByteArray &content, ComarcaTables &t)
{
    const QByteArrayList lines = splitLines(content);
    int n = 0;
    for (const QByteArray &line : lines) {
        ++n;
        if (n <= comarcaCount) {
            int number = 0;
            if (!numberField(line, &number)) {
                t.comarcaLines = n - 1;
                return n;
            }
            if (number >= 1 && number <= comarcaCount) {
                t.comarca[size_t(number)].code.set(field(line, 1, 2));
                t.comarca[size_t(number)].name.set(field(line, 5, 20));
            }
        } else if (n <= comarcaEntries) {
            t.comarca[size_t(n)].code.set(field(line, 1, 2));
            t.comarca[size_t(n)].name.set(field(line, 3, 30));
        }
    }
    t.comarcaLines = qMin(n, comarcaEntries);
    return 0;
}

int fillComarcasm(const QByteArray &content, ComarcaTables &t)
{
    const QByteArrayList lines = splitLines(content);
    int n = 0;
    int bad = 0;
    for (const QByteArray &line : lines) {
        int number = 0;
        if (!numberField(line, &number)) {
            bad = n + 1;
            break;
        }
        if (n + 1 > zonePlaces)
            break;
        ++n;
        ZonePlace &p = t.place[size_t(n)];
        p.code.set(field(line, 1, 2));
        p.name.set(field(line, 5, 25));
        p.zone = number >= 1 && number <= zoneCount ? number : 0;
    }
    t.placeCount = n;
    for (auto &names : t.zoneName)
        names.fill(0);
    for (int i = 1; i <= n; ++i) {
        const int z = t.place[size_t(i)].zone;
        if (z == 0)
            continue;
        for (int k = 1; k <= zoneNamesShown; ++k) {
            if (t.zoneName[size_t(z)][size_t(k)] == 0) {
                t.zoneName[size_t(z)][size_t(k)] = i;
                break;
            }
        }
    }
    return bad;
}

QByteArray writeComarcas(const ComarcaTables &t)
{
    QByteArray out;
    const int lines = qMin(t.comarcaLines, comarcaEntries);
    for (int n = 1; n <= lines; ++n) {
        const ComarcaEntry &e = t.comarca[size_t(n)];
        out += latin1(e.code.str()).leftJustified(2, ' ', true);
        if (n <= comarcaCount)
            out += QByteArray::number(n).rightJustified(2, '0');
        out += latin1(e.name.str());
        out += '\n';
    }
    return out;
}

QByteArray writeComarcasm(const ComarcaTables &t)
{
    QByteArray out;
    for (int i = 1; i <= qMin(t.placeCount, zonePlaces); ++i) {
        const ZonePlace &p = t.place[size_t(i)];
        out += latin1(p.code.str()).leftJustified(2, ' ', true);
        out += QByteArray::number(p.zone).rightJustified(2, '0');
        out += latin1(p.name.str());
        out += '\n';
    }
    return out;
}

namespace {
// Read up to the lines the table holds.
bool load(const char *file, qsizetype lines, int (*fill)(const QByteArray &, ComarcaTables &))
{
    QByteArray content;
    if (!readDataLines(QString::fromLatin1(file), &content, Report::Startup, lines))
        return false;
    const int bad = fill(content, comarcaTables());
    if (bad != 0)
        platform().messageBox(QStringLiteral("mal ") + QString::number(bad));
    return true;
}
} // namespace

bool loadComarcas() { return load("comarcas", comarcaEntries, fillComarcas); }
bool loadComarcasm() { return load("comarcasm", zonePlaces, fillComarcasm); }

} // namespace sendera
