#pragma once

namespace practices {

// The practice form's work-flow, cover and valuation prints (ServiziPratiche).
void registraStampeFissePratica();

}  // namespace practices
