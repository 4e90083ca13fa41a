#pragma once

struct PlaytestProfile;

// Seconds a player of `profile` takes to spot the next wanted model: longer the more models are
// in sight (each one has to be looked at), shorter the more of the model shows. `noise` is one
// standard normal draw, so single finds vary around the typical time.
float FindSeconds(const PlaytestProfile& profile, int visibleModels, float share, float noise);
