#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>

namespace halvo {

// Makes the widget's font smaller, step by step, until fits() answers true (or the font reaches
// its smallest size): for a fixed-size control whose text must show whole.
void ShrinkFontUntil(QWidget& widget, const std::function<bool()>& fits);

// Makes the widget's font smaller, where needed, until every one of the texts fits its width:
// for a fixed-size label whose texts must show whole.
void FitFontToTexts(QWidget& widget, const QStringList& texts);

}  // namespace halvo
