#pragma once

class OndavellProcessor;

/** The PHYSICAL tab's layer strip: which physical layer is edited and which model each of the
    four physical layers plays. Thread: message. */
namespace PhysicalStrip
{
/** Makes physical layer n (clamped to 0..3) the edited one and shows its model. */
void editPhysicalLayer (OndavellProcessor&, int n);
/** Gives the edited physical layer model m (-1 none, 0..6): nothing when it already plays it;
    when another layer plays m with its engine on, editing moves there; with that engine off
    the two layers exchange models and the edited layer's old model is switched off. */
void setPhysicalLayerModel (OndavellProcessor&, int m);
/** Whether the engine of physical layer n's model (n clamped to 0..3) is on; false for a
    layer without a model. */
bool isPhysicalLayerOn (OndavellProcessor&, int n);
} // namespace PhysicalStrip
