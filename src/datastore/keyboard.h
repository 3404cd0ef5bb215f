#pragma once
// Lists and grids of the screens answer the keyboard as they answer the
// mouse: Enter on the current row does what a click (or, where the screen
// acts on double clicks, a double click) on that row does.

class QAbstractItemView;

namespace sendera {

enum class EnterActs { AsClick, AsDoubleClick };

void answerEnter(QAbstractItemView *view, EnterActs as = EnterActs::AsClick);

} // namespace sendera
