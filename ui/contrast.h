#pragma once

#include <QColor>

/// The contrast ratio of two colours as WCAG 2 defines it, from 1 (the same) to 21 (black and
/// white); their alpha is ignored.
double ContrastRatio(const QColor &first, const QColor &second);

/// Black or white, whichever contrasts more with the background: the text colour for a field
/// whose background carries a meaning of its own.
QColor ReadableTextOn(const QColor &background);
