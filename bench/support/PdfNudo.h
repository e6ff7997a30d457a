#pragma once
// The floor of the PDF benchmarks: a bare QPdfWriter on landscape A4 without margins,
// at 7200 dots per inch, so a painter on it draws in the page's own coordinates.

#include <QPdfWriter>

namespace prestazioni {

inline void PreparaPdfNudo(QPdfWriter& w) {
  w.setResolution(7200);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setPageOrientation(QPageLayout::Landscape);
  w.setPageMargins(QMarginsF(0, 0, 0, 0));
}

}  // namespace prestazioni
