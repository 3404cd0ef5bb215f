#pragma once
// Where screens hand control to each other: the screens created at start-up
// and the process-wide flags that tell a screen where to return.

#include <QPointer>
#include <QWidget>

#include <functional>

namespace sendera {

// A screen created at start-up with its entry operation: what every caller
// (a door of the main menu, the assistant ...) runs before it shows the
// screen. The entry is a member function of the screen's own class, so a
// screen without it does not build.
class ScreenEntry {
public:
    // The screen alone: it prepares itself when it is shown.
    ScreenEntry &operator=(QWidget *screen)
    {
        window_ = screen;
        entry_ = nullptr;
        return *this;
    }
    // The screen and its entry operation.
    template <typename Screen>
    void set(Screen *screen, void (Screen::*entry)())
    {
        window_ = screen;
        entry_ = [entry](QWidget *w) { (static_cast<Screen *>(w)->*entry)(); };
    }
    // Runs the entry operation and returns the screen to show; nullptr, and
    // nothing run, while the screen does not exist.
    QWidget *enter() const
    {
        if (window_ && entry_)
            entry_(window_.data());
        return window_.data();
    }

    QWidget *data() const { return window_.data(); }
    bool isNull() const { return window_.isNull(); }
    operator QWidget *() const { return window_.data(); }
    QWidget *operator->() const { return window_.data(); }

private:
    QPointer<QWidget> window_;
    std::function<void(QWidget *)> entry_;
};

struct Navigation {
    // Screens, set by the start-up creation table as it creates them.
    ScreenEntry mainMenu;      // form0
    ScreenEntry noticeDialog;  // Form4
    ScreenEntry degrees;       // Form1
    ScreenEntry starMap;       // Form7
    ScreenEntry cutOffMarks;   // Form6
    ScreenEntry higher;        // Form8
    ScreenEntry intermediate;  // Form3
    ScreenEntry basic;         // FIniPro
    ScreenEntry certificates;  // Certifica
    ScreenEntry itineraries;   // Form2
    ScreenEntry esoQuestionnaire; // Form2 in its ESO questionnaire mode
    ScreenEntry assistant;     // Form5
    ScreenEntry advice;        // FormCon
    ScreenEntry questionnaire; // profe
    ScreenEntry statistics;    // Estadisticas
    ScreenEntry degreeStats;   // FormEstGra
    ScreenEntry catalogue;     // FormCat
    ScreenEntry lomce;         // Flomce

    // Return flags set by the opener.
    bool mainMenuReturn = false;       // cleared before the screens are created
    bool fromAssistant = false;
    bool returnToItineraries = false;
    bool cameFromItineraries = false;
    bool hideOnly = false;             // vocational screens
    bool titlesPath = false;
    bool placesPath = false;
    bool intermediateQuestionnaire = false;
    // The hover lists of the vocational screens and the questionnaire stop
    // following the pointer while this is set; the degrees screen clears it
    // when it becomes the active window.
    bool hoverListsFrozen = false;
};

Navigation &navigation();

} // namespace sendera
