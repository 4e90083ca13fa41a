#pragma once

namespace engine {

// Adds the `ad` script command, through which a script acts as the player in front of an open
// ad and as the local network behind it:
//   ad close            press the open ad's close button (an interstitial's once it shows; a
//                       rewarded video's at once, earning nothing before its countdown ends)
//   ad watch            let the open ad run to its end (a rewarded one pays), then close it
//   ad skip             close the open rewarded video now; an error once it has paid
//   ad auto on|off      from now on the player closes every ad once it has run to its end
//   ad failload [CODE [MESSAGE...]]   the next load to finish fails (default: no fill)
//   ad failshow         the next show fails
//   ad fill RATE        share of loads that succeed, 0 to 1
//   ad latency SECONDS  how long a load takes
void AddAdNetworkCommands();

} // namespace engine
