/*
 * Picks the one note that the schedule page shows about the guide file or its station. A problem
 * with the file takes precedence; only without one does the note tell how the station's channel
 * was found.
 */
#include "schedule/station_note.h"

std::string StationNote(const StationChannel& found, const Translator& translator) {
    if (found.source == ChannelSource::OwnMap && found.channel >= 0)
        return translator.Translate("Channel remembered from your earlier choice for this station.");
    // An own line that selects nothing is replaced by the choice as well.
    if (found.source == ChannelSource::Neither || found.source == ChannelSource::OwnMap)
        return translator.Translate(
            "Station not in the channel map: the channel you choose will be remembered.");
    // A channel from any other source gets no note.
    return {};
}

std::string EntryProblemNote(const GuideFile& file, bool fileNamed, const Translator& translator) {
    // Without a named file there is nothing to report, even though none was opened.
    if (!fileNamed)
        return {};
    // Tested before the fields, since an unopened file has none to read and would otherwise get
    // the less exact message.
    if (!file.opened)
        return translator.Translate("The guide file could not be opened: enter the recording by hand.");
    if (!file.HasAnyField())
        return translator.Translate(
            "Nothing could be read from the guide file: enter the recording by hand.");
    return {};
}

std::string StationLine(const GuideFile& file, bool fileNamed, const StationChannel& found,
                        const Translator& translator) {
    const std::string problem = EntryProblemNote(file, fileNamed, translator);
    return problem.empty() ? StationNote(found, translator) : problem;
}
