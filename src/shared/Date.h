#pragma once
// Dates and texts: month names, long dates, fixed date fields, text clean-up.
