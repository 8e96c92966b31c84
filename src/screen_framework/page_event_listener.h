#pragma once
// What a page reports to. Every page's listener interface derives from this one, so the
// page registry can hand any listener to any page; the page itself checks that it got the
// kind it expects.
namespace Client::Base::UI {

class PageEventListener {
 public:
  virtual ~PageEventListener() = default;
};

}  // namespace Client::Base::UI
