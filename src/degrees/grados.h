#pragma once
// The degrees screen: the menu of the university-degree views, the shared
// panels and lists those views fill, the Back button that walks out of every
// view, and the presentation of the new titles.

#include "look.h"
#include "regionmap.h"

#include <QTimer>

#include <array>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTreeWidget;

namespace sendera {

class MenuButton;
class NewTitlesPresentation;
class WhereToStudy;
class ShadowLabel;
enum class ArtKind;

class TForm1 : public ScreenWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    // A confirmed quit: by default it sets the start-up failure flag and
    // leaves the event loop; the program installs its own end.
    static void setQuitHandler(std::function<void()> handler);

    // Background and frame.
    QWidget *Panelinicio = nullptr;
    TiledImage *degradeini = nullptr;
    TiledImage *TilArr = nullptr, *TilIzq = nullptr, *TilDer = nullptr;
    ShadowLabel *labelCentro = nullptr;

    // The screen menu and its two drop-downs.
    QFrame *PanelMenu = nullptr;
    MenuButton *menunuevo1 = nullptr, *menuCarUni3 = nullptr, *BotDobles = nullptr, *Botinfo = nullptr;
    MenuButton *Menui4 = nullptr, *menui6 = nullptr, *menui5 = nullptr;
    QFrame *PanelMenu2 = nullptr;
    QPushButton *BotMaster = nullptr, *botinfo1 = nullptr, *ButEstadisticas = nullptr;
    QPushButton *botinfo2 = nullptr, *botinfo3 = nullptr;
    QFrame *PanelMenu4 = nullptr;
    QPushButton *BotArtesPlas = nullptr, *BotMusica = nullptr, *BotDanza = nullptr, *BotDramatico = nullptr;

    // Left-hand side.
    RegionMap *PanelEstrellas = nullptr; // the shared region map
    MapImage *mapa = nullptr;
    QLabel *PanelMapa = nullptr;
    QListWidget *ListComunidad = nullptr;
    QFrame *PanelTree = nullptr;
    QPushButton *ButtonRetroN = nullptr;
    QComboBox *ComboAgru = nullptr;
    QLabel *Labelgrados = nullptr;
    QListWidget *Listramas = nullptr;
    QTableWidget *listgrados = nullptr;
    QTreeWidget *tree = nullptr;
    QPushButton *BotRetroceder = nullptr;
    QPushButton *BotImprimir = nullptr;

    // Right-hand column.
    QLabel *PanelCarSel = nullptr;
    QLabel *PanelSelTit = nullptr;
    QFrame *PanelSel = nullptr;
    QListWidget *ListSel = nullptr;
    QListWidget *listSel2 = nullptr;
    QTableWidget *GridNotas = nullptr;
    QTextEdit *RichSalidas = nullptr;
    QLabel *LabelMaster = nullptr;
    QLabel *LabelMaster2 = nullptr;
    QPushButton *BotUni = nullptr, *BotReq = nullptr, *BotSal = nullptr;
    QPushButton *BotArtesTit = nullptr, *BotArtesEsp = nullptr, *BotArtesLug = nullptr;
    QPushButton *BotIntUni = nullptr;
    QPushButton *BotDoblesCar = nullptr, *BotCorte = nullptr, *BotPonde = nullptr, *BotImprimirN = nullptr;

    // The new-titles presentation; its two timers are the screen's.
    NewTitlesPresentation *PanelGradosT = nullptr;
    QTimer *TimerEstrellas = nullptr;
    QTimer *Timergrado = nullptr;
    QTimer *Timerfrase = nullptr;

    // Where to study (the map, a community's universities, their titles).
    WhereToStudy *whereToStudy = nullptr;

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

    // The map, the university list and the grid, by view.
    void mapaClick(int community);
    void ListComunidadClick(int row);

    void degradeiniMouseMove();
    void PanelinicioMouseMove();
    void PanelMenu2MouseMove();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void createComponents();
    void setTexts();
    void setFontsAndColours();
    bool FormCloseQuery();
    void stopTimers();
    void hideStarMap();
    void openArt(ArtKind kind);

    std::array<int, 3> savedTops_{};
};

} // namespace sendera
