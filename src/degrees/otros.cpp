#include "otros.h"

#include "platform.h"
#include "univfiles.h"
#include "webhosts.h"

#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace sendera {

namespace {

constexpr int descriptionLength = 50;
constexpr int blankLead = 16;

bool blankStart(const QString &line) { return line.left(blankLead).trimmed().isEmpty(); }

} // namespace

QString sportsCentresDocument() { return QStringLiteral("pdf/est/DeportesCentros.pdf"); }

QUrl sportsCentresWebCopy() { return webPage(WebSite::Publisher, QStringLiteral("materiales/est/DeportesCentros.pdf")); }

OtherStudiesAction otherStudiesAction(int position, const QString &text)
{
    OtherStudiesAction a;
    if (position == sportsStudiesItem) {
        a.kind = OtherStudiesAction::SportsDocument;
        return a;
    }
    const QString lead = text.left(3);
    if (lead == QLatin1String("   "))
        return a; // a continuation line
    const auto page = [&a](const char *path) {
        a.kind = OtherStudiesAction::WebPage;
        a.page = webPage(WebSite::EducationPortal, QString::fromLatin1(path));
        return a;
    };
    if (lead == QLatin1String("- 1"))
        return page("cursos-superiores/");
    if (lead == QLatin1String("- 2"))
        return page("cursos-formacion/");
    if (lead == QLatin1String("- 3"))
        return page("centros/centros-estudios-no-reglados/");
    a.kind = OtherStudiesAction::Description;
    a.item = position + 1;
    return a;
}

QStringList otherStudiesDescription(int item)
{
    const Groups50 &t = universityData().asignaot;
    QStringList block;
    if (item < 1 || item > t.capacity)
        return block;
    for (int e = 1; e <= descriptionLength; ++e)
        block << t.text(item, e);
    for (int e = 0; e + 1 < block.size(); ++e)
        if (blankStart(block[e]) && blankStart(block[e + 1]))
            return block.mid(0, e);
    return block;
}

OtherStudies::OtherStudies(DegreesComponents &components, DegreesState &state, QObject *parent)
    : QObject(parent), c_(components), state_(state)
{
}

void OtherStudies::menui6Click()
{
    state_.OtherStudiesMode = true;
    state_.clearPlasticArts();
    state_.TitleChosen = false;
    state_.DoubleDegreeMode = false;
    c_.PanelMenu->hide();
    for (QWidget *w : {static_cast<QWidget *>(c_.ListSel), static_cast<QWidget *>(c_.PanelSel),
                       static_cast<QWidget *>(c_.PanelSelTit)})
        w->show();
    const Table60 &otros = universityData().otros;
    c_.ListComunidad->clear();
    for (int i = 1; i <= qMin(otros.count, otros.capacity); ++i)
        c_.ListComunidad->addItem(otros.text(i));
    c_.ListComunidad->show();
    c_.ListComunidad->scrollToTop();
    c_.BotRetroceder->show();
}

void OtherStudies::ListComunidadClick(int row)
{
    if (!state_.OtherStudiesMode)
        return;
    QListWidgetItem *item = c_.ListComunidad->item(row - 1);
    if (!item)
        return;
    c_.BotImprimir->hide();
    const OtherStudiesAction a = otherStudiesAction(row - 1, item->text());
    switch (a.kind) {
    case OtherStudiesAction::Nothing:
        return;
    case OtherStudiesAction::SportsDocument: {
        // A document missing from the data folder is not offered to the viewer.
        const QFileInfo document(sportsCentresDocument());
        if (document.exists())
            openDocumentOrWebCopy(document.absoluteFilePath(), sportsCentresWebCopy());
        else
            openWebAddress(sportsCentresWebCopy());
        return;
    }
    case OtherStudiesAction::WebPage:
        openWebAddress(a.page);
        return;
    case OtherStudiesAction::Description:
        c_.PanelSelTit->setText(item->text().trimmed());
        state_.SelectedTitle = a.item;
        c_.BotImprimir->show();
        c_.ListSel->clear();
        c_.ListSel->addItems(otherStudiesDescription(a.item));
        c_.ListSel->show();
        c_.ListSel->scrollToTop();
        return;
    }
}

} // namespace sendera
