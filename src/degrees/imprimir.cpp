#include "imprimir.h"

#include "MapaEstrellas.h"
#include "artes.h"
#include "dondeestudiar.h"
#include "printing.h"
#include "requisitos.h"
#include "texts.h"
#include "textops.h"
#include "titletree.h"
#include "univfiles.h"

#include <QTableWidget>

namespace sendera {

namespace {

QString cell(const QTableWidget &grid, int row, int column)
{
    const QTableWidgetItem *item = grid.item(row, column);
    return item ? item->text() : QString();
}

} // namespace

QList<QStringList> gridRows(const QTableWidget &grid)
{
    QList<QStringList> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.append({cell(grid, r, 0), cell(grid, r, 1)});
    return rows;
}

int fillUniversityGridPrint(PrintBuffer &buffer, const QString &universityName, const QList<QStringList> &rows)
{
    buffer.clear();
    buffer.setTitle(it(289) + QStringLiteral(": ") + universityName);
    int n = buffer.appendHeading(QString(4, QLatin1Char(' ')) + it(48) + QString(24, QLatin1Char(' ')) + it(296));
    for (const QStringList &row : rows) {
        const QString name = row.value(0);
        const QString line = (name + QString(44, QLatin1Char(' '))).left(50) + row.value(1);
        const bool heading = name.startsWith(QLatin1Char('-')) || name.startsWith(QStringLiteral("   "));
        const int k = heading ? buffer.appendHeading(line) : buffer.append(line);
        if (k == 0)
            break; // the buffer is full
        n = k;
    }
    return n;
}

int fillTextPrint(PrintBuffer &buffer, const QString &title, const QStringList &lines)
{
    buffer.clear();
    buffer.setTitle(title);
    int n = 0;
    for (const QString &line : lines) {
        const int k = line.startsWith(QLatin1Char('-')) ? buffer.appendHeading(line) : buffer.append(line);
        if (k == 0)
            break; // the buffer is full
        n = k;
    }
    return n;
}

QStringList artPrintLines(ArtKind kind, const QStringList &lines)
{
    QStringList out;
    const int f1 = artMarker(lines, "f1"), f2 = artMarker(lines, "f2");
    switch (kind) {
    case ArtKind::Music:
    case ArtKind::Dance:
        for (int i = 0; i < lines.size(); ++i) {
            if (i == f1 || i == f2)
                continue;
            QString line = lines[i];
            if (kind == ArtKind::Music && f2 >= 0 && i > f2)
                line = line.mid(2);
            while (line.endsWith(QLatin1Char(' ')))
                line.chop(1);
            out << line;
        }
        break;
    case ArtKind::PlasticArts:
        out << artGeneralPart(lines) << plasticCentresForPrint(lines);
        break;
    case ArtKind::Drama:
        for (int i = 0; i < (f2 < 0 ? lines.size() : f2); ++i)
            if (i != f1)
                out << lines[i];
        out << dramaPlaces(lines);
        break;
    case ArtKind::None:
        break;
    }
    return out;
}

int fillArtPrint(PrintBuffer &buffer, const QString &caption, const QStringList &text)
{
    return fillTextPrint(buffer, caption, QStringList{QString()} + text);
}

int fillTitleSheet(PrintBuffer &buffer, int title)
{
    UniversityData &d = universityData();
    buffer.clear();
    if (title < 1 || title > d.carreran.count)
        return 0;
    const QString name = QString::fromUtf8(trim(d.carreran.bytes(title)));
    buffer.setTitle(name.size() > 49 ? name : it(522) + QStringLiteral(": ") + name);

    // The sheet's own rows: the star map keeps those of the shown grid.
    CommunityRows rows;
    int n = 0;
    auto add = [&](const QString &line, bool heading) {
        const int k = heading ? buffer.appendHeading(line) : buffer.append(line);
        if (k != 0)
            n = k;
    };
    const QStringList universities = titleUniversities(title, rows);
    for (int i = 0; i < universities.size(); ++i)
        add(universities[i], i == 0);
    add(QString(), false);
    const QStringList requirements = requirementsPage(d, title);
    for (int i = 0; i < requirements.size(); ++i)
        add(requirements[i], i == 0);
    add(QString(13, QLatin1Char(' ')) + it(278), true);
    for (const QString &line : titleProfile(title))
        add(line, false);
    return n;
}

bool printUniversityGrid(QWidget *parent, const QString &universityName, const QTableWidget &grid)
{
    PrintBuffer &b = printBuffer();
    const int n = fillUniversityGridPrint(b, universityName, gridRows(grid));
    if (!confirmPrint(parent)) {
        b.headingCount = 0;
        return false;
    }
    printList(b, n, true, 10);
    return true;
}

bool printTitleSheet(QWidget *parent, int title)
{
    PrintBuffer &b = printBuffer();
    const int n = fillTitleSheet(b, title);
    if (n == 0)
        return false;
    if (!confirmPrint(parent)) {
        b.headingCount = 0;
        return false;
    }
    printLongList(b, n, false);
    return true;
}

bool printArt(QWidget *parent, const QString &caption, const QStringList &text)
{
    PrintBuffer &b = printBuffer();
    const int n = fillArtPrint(b, caption, text);
    if (!confirmPrint(parent)) {
        b.headingCount = 0;
        return false;
    }
    printLongList(b, n, false);
    return true;
}

bool printText(QWidget *parent, const QString &title, const QStringList &lines, bool monospaced)
{
    PrintBuffer &b = printBuffer();
    const int n = fillTextPrint(b, title, lines);
    if (!confirmPrint(parent)) {
        b.headingCount = 0;
        return false;
    }
    printList(b, n, monospaced, 10);
    return true;
}

} // namespace sendera
