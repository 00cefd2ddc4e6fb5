/*
 * Numeric ids of the player window's controls, menu commands and icons, kept in three separate
 * enum classes so a value of one kind cannot stand for another without a cast. Every value is
 * given explicitly, so the listing order carries no meaning.
 */
#pragma once

namespace halvo {

// Control ids of the player window; widgets carry them as their objectName.
enum class ControlId : int {
  // Each id is a fixed number rather than a running count, and widgets carry it as their
  // objectName.
  Ok = 1,
  Cancel = 8,
  SearchLevel = 1008,
  StaticIcon = 1027,
  BackPlay = 1040,
  Play = 1041,
  Pause = 1042,
  Stop = 1043,
  Faster = 1044,
  Slower = 1045,
  StepForward = 1046,
  StepBack = 1047,
  SeekBar = 1048,
  TotalTime = 1049,
  ElapsedTime = 1050,
  SearchForward = 1056,
  VideoArea = 1058,
  Voice = 1060,
  PlayList = 1062,
  PreviousFile = 1063,
  NextFile = 1064,
  Delete = 1065,
  PanHorizontalBar = 1066,
  PanVerticalBar = 1067,
  PlayListGroup = 1068,
  MotionSearchGroup = 1069,
  SearchStop = 1071,
  SearchBack = 1072,
  ZoomIn = 1075,
  ZoomOut = 1076,
  VolumeBar = 1077,
};

enum class MenuCommand : int {
  CameraSettings = 32779,
  Open = 32781,
  SaveCurrent = 32782,
  LanguageEnglish = 32792,
  LanguageTraditionalChinese = 32793,
  LanguageSimplifiedChinese = 32794,
  LanguageJapanese = 32795,
  About = 32797,
  LanguageKorean = 32798,
  // Exit is listed out of numeric order; its explicit value is what counts.
  Exit = 32796,
  GoToTime = 32810,
  SetInPoint = 32811,
  SetOutPoint = 32812,
  ExportClip = 32813,
  MotionOnly = 32814,
  Fit = 32815,
};

// Icon ids are a separate range from the control ids, even where a control and its icon share a
// name.
enum class IconId : int {
  Application = 143,
  Voice = 172,
  VoiceMuted = 173,
  StaticIcon = 178,
  SearchForward = 207,
  SearchBack = 208,
  Stop = 212,
  Slower = 213,
  BackPlay = 215,
  Play = 216,
  Pause = 217,
  StepBack = 218,
  ZoomIn = 220,
  Faster = 221,
  StepForward = 222,
};

}  // namespace halvo
