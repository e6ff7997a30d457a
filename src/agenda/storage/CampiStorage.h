#pragma once
// The storage's fields: the standard ones in their fixed order (their position is
// their index), then the custom fields from index 23, which the program names after
// its SCHEDULER columns.

#include <QString>
#include <QStringList>

namespace agenda {

enum CampoStorage : int {
  CampoCaption = 0,
  CampoEventType = 1,
  CampoFinish = 2,
  CampoLabelColor = 3,
  CampoLocation = 4,
  CampoMessage = 5,
  CampoOptions = 6,
  CampoParentID = 7,
  CampoRecurrenceIndex = 8,
  CampoRecurrenceInfo = 9,
  CampoReminderDate = 10,
  CampoReminderMinutesBeforeStart = 11,
  CampoResourceID = 12,
  CampoStart = 13,
  CampoState = 14,
  CampoActualFinish = 15,
  CampoActualStart = 16,
  CampoTaskComplete = 17,
  CampoTaskIndex = 18,
  CampoTaskLinks = 19,
  CampoTaskStatus = 20,
  CampoReminderResourcesData = 21,
  CampoGroupID = 22,
  PrimoCampoPersonalizzato = 23
};

// The event identity is not a field; writes name it with this index.
inline constexpr int IndiceCampoID = -1;

// Fields an occurrence or exception takes from its pattern when its own is Null.
inline bool IsPatternInheritedField(int indice) {
  switch (indice) {
    case CampoCaption: case CampoLabelColor: case CampoLocation: case CampoMessage:
    case CampoOptions: case CampoReminderMinutesBeforeStart: case CampoState:
    case CampoReminderDate: case CampoReminderResourcesData:
      return true;
    default:
      return indice >= PrimoCampoPersonalizzato;
  }
}

// The program's custom fields, in their declared order.
inline QStringList CampiPersonalizzatiProgramma() {
  return {QStringLiteral("TIPOLINK"), QStringLiteral("IDLINK"), QStringLiteral("SYNC_ID"),
          QStringLiteral("DONE"), QStringLiteral("PRIVATE"), QStringLiteral("CATEGORIA"),
          QStringLiteral("IDLINK2"), QStringLiteral("IDSPESE"), QStringLiteral("AVVISATUTTI"),
          QStringLiteral("LASTUPDATE"), QStringLiteral("SYNC_ID_GOOGLE"), QStringLiteral("SOFTWARELINK"),
          QStringLiteral("SYNC_ID_ICLOUD"), QStringLiteral("SYNC_ID_GOOGLE_STRING")};
}

}  // namespace agenda
