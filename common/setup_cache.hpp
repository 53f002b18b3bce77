// The last few setups that a scan made from the settings, by the settings they were made from.
// Documents repeat their option lines (a setting given again and again, two settings in turn),
// and a setup is far dearer to make than to find.
#pragma once

#include <array>
#include <cstddef>

namespace kova {

// Source: the settings that a Setup is made from, comparable; make(source, setup) makes the
// setup in the place given, which holds an older one.
template <typename Setup, typename Source, std::size_t N = 4>
class SetupCache {
  public:
    // The setup made from source: one kept, or made now in place of the one made longest ago.
    // It stays valid until a later call makes another in its place.
    template <typename Make>
    const Setup& get(const Source& source, Make make) {
        for (std::size_t i = 0; i < used_; ++i) {
            if (sources_[i] == source) return setups_[i];
        }
        const std::size_t slot = next_;
        next_ = (next_ + 1) % N;
        if (used_ < N) ++used_;
        sources_[slot] = source;
        make(source, setups_[slot]);
        return setups_[slot];
    }

  private:
    std::array<Source, N> sources_{};
    std::array<Setup, N> setups_{};
    std::size_t used_ = 0;
    std::size_t next_ = 0;
};

}  // namespace kova
