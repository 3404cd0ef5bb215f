#pragma once
// The degrees screen: the menu of the university-degree views, the shared
// panels and lists those views fill, the Back button that walks out of every
// view, and the presentation of the new titles.
//
// The folder, by component:
//   Form1 (the screen)       TForm1                 grados.h
//   its components           DegreesComponents      gradoscomponents.h
//   its load list            loadDegrees...Files    gradosload.h
//   its mode flags           DegreesState           gradosstate.h
//   where to study           WhereToStudy           dondeestudiar.h
//   the titles view          TitlesView             titulosview.h
//   Form6 (cut-off marks)    TForm6                 pasarelaFP.h
//   double degrees, masters  DoubleDegreesView      dobles.h
//   artistic studies         Arts                   artes.h
//   other studies            OtherStudies           otros.h
//   list row markers         RowMarkerDelegate      rowmarkerdelegate.h
//   PanelGradosT             NewTitlesPresentation  nuevostitulos.h
//   Form7 (the star map)     TForm7                 MapaEstrellas.h
//   PanelEstrellas           RegionMap              ../vocational/regionmap.h

#include "gradoscomponents.h"

#include <array>

namespace sendera {

enum class ArtKind;

// Its components are built when it is first shown or first entered; its
// creation only loads its files.
class TForm1 : public ScreenWindow, public DegreesComponents {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // The tops of PanelSel, PanelSelTit and PanelCarSel when the screen was created.
    int savedTop(const QWidget *panel) const;
    // The panels and lists of the right-hand column, for views and tests.
    QList<QWidget *> rightColumn() const;

public slots:
    void FormActivate();
    // Entry operation: the main menu and the assistant call it before they
    // show the screen.
    void botinformacionClick();

    void menunuevo1Click();
    void MenuCarUni3Click();
    void BotDoblesClick();
    void BotinfoClick();
    void Menui4Click();
    void menui6Click();
    void menui5Click();

    void BotMasterClick();
    void botinfo1Click();
    void ButEstadisticasClick();
    void botinfo2Click();
    void botinfo3Click();

    void BotArtesPlasClick();
    void BotMusicaClick();
    void BotDanzaClick();
    void BotDramaticoClick();

    void BotRetrocederClick();
    // The print of the shown list, and of the title's sheet or the art's text.
    void BotImprimirClick();
    void BotImprimirNClick();

    // The map, the university list and the grid, by view.
    void mapaClick(int community);
    void ListComunidadClick(int row);

    void degradeiniMouseMove();
    void PanelinicioMouseMove();
    void PanelMenu2MouseMove();

protected:
    void buildComponents() override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createComponents();
    void setTexts();
    void setFontsAndColours();
    void stopTimers() override;
    void hideStarMap();
    void openArt(ArtKind kind);

    std::array<int, 3> savedTops_{};
    bool commonFilesLoaded_ = false;
};

} // namespace sendera
