#pragma once

#include <QtCore/qglobal.h>

/**
 * Marks what crosses the edge of the component library: its entry point and
 * the types a caller meets through it (the store's interface, the error it
 * throws), whose type information and virtual tables the program and the
 * library must agree on. The library keeps everything else to itself, so a
 * program that loads it never has its own data layer bound to the library's.
 */
#define TOLVEX_EXPORT Q_DECL_EXPORT
