#pragma once

#include <QStringList>
#include <QWidget>

namespace halvo {

// Makes the widget's font smaller, where needed, until every one of the texts fits its width:
// for a fixed-size label whose texts must show whole.
void FitFontToTexts(QWidget& widget, const QStringList& texts);

}  // namespace halvo
