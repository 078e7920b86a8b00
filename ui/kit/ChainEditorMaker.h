#pragma once
#include "ui/kit/Page.h"
#include <functional>
#include <memory>

class FxSlotChain;

/** Builds the editor of an effect chain for a page that shows one as a part of itself (the FM and
    physical pages' FX tabs). The frame fills it when it builds the page: the page names no other
    page. The editor is a page whose component the asking page adds as its child, and whose
    refreshFromState re-reads its rows from the chain. Thread: message. */
using ChainEditorMaker = std::function<std::unique_ptr<Page> (FxSlotChain&)>;
