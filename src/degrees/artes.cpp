#include "artes.h"

#include "places.h"
#include "platform.h"
#include "texts.h"
#include "textops.h"
#include "univfiles.h"

#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace sendera {

namespace {

constexpr int firstCentreAfterF1 = 18;
constexpr int specialityCodes = 5;
constexpr int plasticNameWidth = 22;
constexpr int telephoneWidth = 9;
constexpr int dramaNameWidth = 25;
constexpr int dramaLabelDigits = 7;
constexpr int labelWidth = 60;

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Characters from..to (from 1) of a line.
QString columns(const QString &line, int from, int to) { return line.mid(from - 1, to - from + 1); }

int twoDigitNumber(const QString &s)
{
    if (s.size() != 2 || !s[0].isDigit() || !s[1].isDigit())
        return -1;
    return s.toInt();
}

// Community c's name: characters 3 on of its "comunida" line, trailing blanks removed.
QString communityName(int c)
{
    const Table60 &t = placeData().comunida;
    if (c < 1 || c > qMin(t.count, maxCommunities))
        return QString();
    return t.text(c).mid(2, 60).trimmed();
}

QString centreLine(const PlasticCentre &centre, const QString &lead)
{
    return lead + centre.name + QStringLiteral("  -  Tel. ") + centre.telephone;
}

} // namespace

int artMarker(const QStringList &lines, const char *marker)
{
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].startsWith(QLatin1String(marker)))
            return i;
    return -1;
}

QStringList artGeneralPart(const QStringList &lines)
{
    const int f1 = artMarker(lines, "f1");
    return f1 < 0 ? lines : lines.mid(0, f1);
}

QStringList plasticSpecialityNames(const QStringList &lines)
{
    QStringList names;
    const int f1 = artMarker(lines, "f1");
    if (f1 < 0)
        return names;
    for (int i = f1 + 1; i <= f1 + plasticSpecialities && i < lines.size(); ++i)
        names << lines[i].mid(2, 60);
    return names;
}

QStringList artSpecialityLines(const QStringList &lines)
{
    const int f1 = artMarker(lines, "f1");
    const int f2 = artMarker(lines, "f2");
    if (f1 < 0)
        return {};
    const int end = f2 > f1 ? f2 : int(lines.size());
    return lines.mid(f1 + 1, end - f1 - 1);
}

QList<PlasticCentre> plasticCentres(const QStringList &lines)
{
    QList<PlasticCentre> centres;
    const int f1 = artMarker(lines, "f1");
    if (f1 < 0)
        return centres;
    // A centre line always has its detail line after it.
    for (int k = f1 + firstCentreAfterF1; k + 1 < lines.size(); k += 2) {
        const QString &line = lines[k];
        PlasticCentre c;
        const int community = twoDigitNumber(line.left(2));
        c.community = community >= 1 && community <= maxCommunities ? community : 0;
        c.name = columns(line, 3, 2 + plasticNameWidth).trimmed();
        c.telephone = columns(line, 25, 24 + telephoneWidth).trimmed();
        for (int j = 0; j < specialityCodes; ++j) {
            const int code = twoDigitNumber(columns(line, 35 + 2 * j, 36 + 2 * j));
            // Only codes of the 17 specialities name one.
            if (code >= 0 && code < plasticSpecialities)
                c.specialities << code;
        }
        c.detail = lines[k + 1];
        centres << c;
    }
    return centres;
}

QStringList plasticCentresOfSpeciality(const QStringList &lines, int speciality)
{
    QStringList out;
    int lastCommunity = -1;
    for (const PlasticCentre &c : plasticCentres(lines)) {
        // A centre whose codes repeat the speciality is listed once per code.
        for (int code : c.specialities) {
            if (code != speciality)
                continue;
            if (c.community != lastCommunity)
                out << QStringLiteral("- ") + communityName(c.community);
            lastCommunity = c.community;
            out << centreLine(c, blanks(3)) << blanks(5) + c.detail << QString();
        }
    }
    return out;
}

QStringList plasticCentresOfCommunity(const QStringList &lines, int community)
{
    if (community == 18 || community == 19)
        community = 1;
    QStringList out;
    const QStringList names = plasticSpecialityNames(lines);
    for (const PlasticCentre &c : plasticCentres(lines)) {
        if (c.community != community || community == 0)
            continue;
        out << centreLine(c, QStringLiteral("-  "));
        for (int code : c.specialities)
            if (code < names.size())
                out << names[code];
        out << blanks(5) + c.detail << QString();
    }
    return out;
}

QStringList plasticCentresForPrint(const QStringList &lines)
{
    QStringList out;
    const QStringList names = plasticSpecialityNames(lines);
    int community = -1;
    for (const PlasticCentre &c : plasticCentres(lines)) {
        if (c.community != community) {
            community = c.community;
            out << QStringLiteral("- ") + communityName(community);
        }
        out << centreLine(c, QStringLiteral("  "));
        for (int code : c.specialities)
            if (code < names.size())
                out << names[code];
        out << blanks(5) + c.detail << QString();
    }
    return out;
}

QStringList musicPlaces(const QStringList &lines)
{
    QStringList out;
    const int f2 = artMarker(lines, "f2");
    if (f2 < 0)
        return out;
    for (int i = f2 + 1; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const int community = twoDigitNumber(line.left(2));
        if (community >= 1 && community <= maxCommunities)
            out << QStringLiteral("- ") + communityName(community);
        const int http = int(line.indexOf(QLatin1String("http")));
        if (http >= 3) {
            out << QStringLiteral("  ") + line.mid(2, http - 2).trimmed();
            out << line.mid(http).trimmed();
        }
    }
    return out;
}

QStringList dancePlaces(const QStringList &lines)
{
    const int f2 = artMarker(lines, "f2");
    return f2 < 0 ? QStringList() : lines.mid(f2 + 1);
}

QStringList dramaPlaces(const QStringList &lines)
{
    QStringList out;
    const int f2 = artMarker(lines, "f2");
    if (f2 < 0)
        return out;
    std::array<QString, dramaLabels> label;
    for (int k = 0; k < dramaLabels; ++k) {
        const int i = f2 + 2 + k;
        label[size_t(k)] = i < lines.size() ? lines[i].mid(1, labelWidth).trimmed() : QString();
    }
    // The centres follow the labels.
    for (int i = f2 + 2 + dramaLabels; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(QLatin1Char('-'))) {
            out << columns(line, 1, dramaNameWidth).trimmed() + QStringLiteral("  ") + label[0];
            const QString digits = columns(line, 41, 40 + dramaLabelDigits);
            for (QChar ch : digits) {
                if (!ch.isDigit())
                    break;
                const int k = ch.digitValue();
                if (k < dramaLabels) // digits 8 and 9 name no label
                    out << blanks(3) + label[size_t(k)];
            }
            out << QStringLiteral("Tel. ") + columns(line, 26, 25 + telephoneWidth).trimmed();
        } else if (line.startsWith(QLatin1String("http"))) {
            out << line.trimmed() << QString();
        }
    }
    return out;
}

QUrl artWebAddress(const QString &item)
{
    const QString text = item.trimmed();
    if (!text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        && !text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return {};
    QByteArray encoded;
    for (char ch : text.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b == 0x7f)
            return {}; // no control characters in an address
        if (b == ' ' || b >= 0x80)
            encoded += '%' + QByteArray::number(b, 16).toUpper().rightJustified(2, '0');
        else
            encoded += ch;
    }
    const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

QStringList artTableLines()
{
    const Table60 &t = universityData().artTable;
    QStringList lines;
    // The table pads its lines; the blanks after a line's text mean nothing.
    for (int i = 1; i <= qMin(t.count, t.capacity); ++i) {
        QString line = t.text(i);
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        lines << line;
    }
    return lines;
}

// ---- The view ------------------------------------------------------------------

Arts::Arts(DegreesComponents &components, DegreesState &state, QObject *parent)
    : QObject(parent), c_(components), state_(state)
{
    c_.ListSel->viewport()->installEventFilter(this);
    connect(c_.BotArtesTit, &QPushButton::clicked, this, &Arts::BotArtesTitClick);
    connect(c_.BotArtesEsp, &QPushButton::clicked, this, &Arts::BotArtesEspClick);
    connect(c_.BotArtesLug, &QPushButton::clicked, this, &Arts::BotArtesLugClick);
    connect(c_.ListSel, &QListWidget::itemDoubleClicked, this, &Arts::ListSelDblClick);
}

QStringList Arts::lines()
{
    // Other views use the shared table too (the title sheet).
    if (universityData().artKind != state_.artKind)
        loadArtFile(state_.artKind);
    return universityData().artKind == state_.artKind ? artTableLines() : QStringList();
}

void Arts::showLines(const QStringList &lines, Qt::CursorShape cursor)
{
    c_.ListSel->clear();
    c_.ListSel->addItems(lines);
    c_.ListSel->setCursor(cursor);
    c_.ListSel->show();
    c_.ListSel->scrollToTop();
}

void Arts::open(ArtKind kind)
{
    state_.ArtsMode = true;
    state_.artKind = kind;
    if (kind == ArtKind::PlasticArts) {
        state_.OtherStudiesMode = false;
        state_.TitleChosen = false;
        state_.DoubleDegreeMode = false;
    }
    c_.PanelMenu->hide();
    c_.PanelMenu4->hide();
    c_.PanelSelTit->clear();
    for (QWidget *w : {static_cast<QWidget *>(c_.PanelSel), static_cast<QWidget *>(c_.PanelSelTit),
                       static_cast<QWidget *>(c_.ListSel), static_cast<QWidget *>(c_.BotRetroceder),
                       static_cast<QWidget *>(c_.BotImprimirN), static_cast<QWidget *>(c_.BotArtesTit),
                       static_cast<QWidget *>(c_.BotArtesEsp), static_cast<QWidget *>(c_.BotArtesLug),
                       static_cast<QWidget *>(c_.PanelCarSel)})
        w->show();
    const int caption = kind == ArtKind::PlasticArts ? 529 : kind == ArtKind::Music ? 530 : kind == ArtKind::Dance ? 531 : 532;
    c_.PanelCarSel->setText(it(caption));
    loadArtFile(kind);
    showLines(artGeneralPart(lines()), Qt::ArrowCursor);
}

void Arts::BotArtesTitClick()
{
    if (!state_.ArtsMode)
        return;
    showLines(artGeneralPart(lines()), Qt::ForbiddenCursor);
}

void Arts::BotArtesEspClick()
{
    if (!state_.ArtsMode)
        return;
    c_.ListSel->setCursor(Qt::ForbiddenCursor);
    if (state_.artKind == ArtKind::PlasticArts) {
        c_.PanelEstrellas->hide();
        c_.ListComunidad->clear();
        c_.ListComunidad->addItems(plasticSpecialityNames(lines()));
        c_.ListComunidad->show();
        c_.ListComunidad->scrollToTop();
        return;
    }
    showLines(artSpecialityLines(lines()), Qt::ForbiddenCursor);
}

void Arts::BotArtesLugClick()
{
    if (!state_.ArtsMode)
        return;
    const QStringList art = lines();
    switch (state_.artKind) {
    case ArtKind::PlasticArts:
        c_.ListComunidad->hide();
        c_.PanelMenu->hide();
        for (QWidget *w : {static_cast<QWidget *>(c_.PanelEstrellas), static_cast<QWidget *>(c_.PanelSel),
                           static_cast<QWidget *>(c_.PanelSelTit), static_cast<QWidget *>(c_.ListSel),
                           static_cast<QWidget *>(c_.BotRetroceder)})
            w->show();
        c_.ListSel->setCursor(Qt::ForbiddenCursor);
        return;
    case ArtKind::Music:
        showLines(musicPlaces(art), Qt::PointingHandCursor);
        return;
    case ArtKind::Dance:
        showLines(dancePlaces(art), Qt::PointingHandCursor);
        return;
    case ArtKind::Drama:
        showLines(dramaPlaces(art), Qt::PointingHandCursor);
        return;
    case ArtKind::None:
        return;
    }
}

void Arts::ListComunidadClick(int row)
{
    if (!state_.ArtsMode || state_.artKind != ArtKind::PlasticArts)
        return;
    QListWidgetItem *item = c_.ListComunidad->item(row - 1);
    const int speciality = row - 1;
    if (!item || speciality >= plasticSpecialities)
        return;
    QString caption = item->text();
    while (caption.endsWith(QLatin1Char(' ')))
        caption.chop(1);
    c_.PanelSelTit->setText(caption);
    const QStringList out = plasticCentresOfSpeciality(lines(), speciality);
    if (out.isEmpty())
        c_.ListSel->clear();
    else
        showLines(out, Qt::PointingHandCursor);
}

void Arts::mapaClick(int community)
{
    if (!state_.ArtsMode || state_.artKind != ArtKind::PlasticArts)
        return;
    const int shown = community == 18 || community == 19 ? 1 : community;
    c_.PanelSelTit->setText(communityName(shown));
    showLines(plasticCentresOfCommunity(lines(), community), Qt::PointingHandCursor);
}

void Arts::ListSelDblClick(QListWidgetItem *item)
{
    if (!state_.ArtsMode || !item)
        return;
    const QUrl url = artWebAddress(item->text());
    if (url.isValid())
        openWebAddress(url);
}

bool Arts::eventFilter(QObject *watched, QEvent *event)
{
    // In an art, the double-click hint shows only over lists that open pages.
    if (event->type() == QEvent::ToolTip && watched == c_.ListSel->viewport() && state_.ArtsMode
        && c_.ListSel->cursor().shape() != Qt::PointingHandCursor)
        return true;
    return QObject::eventFilter(watched, event);
}

} // namespace sendera
