/*
 * Turns the element classes into one table of plain records that is indexed by element id. Each
 * class is reached through a small maker function, and an array of pointers to these makers fixes
 * the order; BuildElementTable calls them one after another and collects what they return. No id
 * is checked or assigned along the way, so the array position alone decides which record an id
 * finds. The includes are sorted by name and have no influence on the ids, whereas moving a line
 * in the maker array renumbers elements.
 */
#include "physics/Element.h"

#include "physics/element_types/Element_116.h"
#include "physics/element_types/Element_146.h"
#include "physics/element_types/Element_ACEL.h"
#include "physics/element_types/Element_ACID.h"
#include "physics/element_types/Element_AMTR.h"
#include "physics/element_types/Element_ANAR.h"
#include "physics/element_types/Element_ARAY.h"
#include "physics/element_types/Element_BANG.h"
#include "physics/element_types/Element_BCLN.h"
#include "physics/element_types/Element_BCOL.h"
#include "physics/element_types/Element_BGLA.h"
#include "physics/element_types/Element_BHOL.h"
#include "physics/element_types/Element_BIZR.h"
#include "physics/element_types/Element_BIZRG.h"
#include "physics/element_types/Element_BIZRS.h"
#include "physics/element_types/Element_BMTL.h"
#include "physics/element_types/Element_BOMB.h"
#include "physics/element_types/Element_BOYL.h"
#include "physics/element_types/Element_BRAY.h"
#include "physics/element_types/Element_BRCK.h"
#include "physics/element_types/Element_BREC.h"
#include "physics/element_types/Element_BRMT.h"
#include "physics/element_types/Element_BTRY.h"
#include "physics/element_types/Element_BVBR.h"
#include "physics/element_types/Element_C5.h"
#include "physics/element_types/Element_CAUS.h"
#include "physics/element_types/Element_CBNW.h"
#include "physics/element_types/Element_CFLM.h"
#include "physics/element_types/Element_CLNE.h"
#include "physics/element_types/Element_CLST.h"
#include "physics/element_types/Element_CNCT.h"
#include "physics/element_types/Element_CO2.h"
#include "physics/element_types/Element_COAL.h"
#include "physics/element_types/Element_CONV.h"
#include "physics/element_types/Element_CRAY.h"
#include "physics/element_types/Element_CRMC.h"
#include "physics/element_types/Element_DCEL.h"
#include "physics/element_types/Element_DESL.h"
#include "physics/element_types/Element_DEST.h"
#include "physics/element_types/Element_DEUT.h"
#include "physics/element_types/Element_DLAY.h"
#include "physics/element_types/Element_DMG.h"
#include "physics/element_types/Element_DMND.h"
#include "physics/element_types/Element_DRAY.h"
#include "physics/element_types/Element_DRIC.h"
#include "physics/element_types/Element_DSTW.h"
#include "physics/element_types/Element_DTEC.h"
#include "physics/element_types/Element_DUST.h"
#include "physics/element_types/Element_DYST.h"
#include "physics/element_types/Element_ELEC.h"
#include "physics/element_types/Element_EMBR.h"
#include "physics/element_types/Element_EMP.h"
#include "physics/element_types/Element_ETRD.h"
#include "physics/element_types/Element_EXOT.h"
#include "physics/element_types/Element_FIGH.h"
#include "physics/element_types/Element_FILT.h"
#include "physics/element_types/Element_FIRE.h"
#include "physics/element_types/Element_FIRW.h"
#include "physics/element_types/Element_FOG.h"
#include "physics/element_types/Element_FRAY.h"
#include "physics/element_types/Element_FRME.h"
#include "physics/element_types/Element_FRZW.h"
#include "physics/element_types/Element_FRZZ.h"
#include "physics/element_types/Element_FSEP.h"
#include "physics/element_types/Element_FUSE.h"
#include "physics/element_types/Element_FWRK.h"
#include "physics/element_types/Element_GAS.h"
#include "physics/element_types/Element_GBMB.h"
#include "physics/element_types/Element_GEL.h"
#include "physics/element_types/Element_GLAS.h"
#include "physics/element_types/Element_GLOW.h"
#include "physics/element_types/Element_GOLD.h"
#include "physics/element_types/Element_GOO.h"
#include "physics/element_types/Element_GPMP.h"
#include "physics/element_types/Element_GRAV.h"
#include "physics/element_types/Element_GRVT.h"
#include "physics/element_types/Element_GUNP.h"
#include "physics/element_types/Element_H2.h"
#include "physics/element_types/Element_HSWC.h"
#include "physics/element_types/Element_ICEI.h"
#include "physics/element_types/Element_IGNT.h"
#include "physics/element_types/Element_INSL.h"
#include "physics/element_types/Element_INST.h"
#include "physics/element_types/Element_INVIS.h"
#include "physics/element_types/Element_INWR.h"
#include "physics/element_types/Element_IRON.h"
#include "physics/element_types/Element_ISOZ.h"
#include "physics/element_types/Element_ISZS.h"
#include "physics/element_types/Element_LAVA.h"
#include "physics/element_types/Element_LCRY.h"
#include "physics/element_types/Element_LIFE.h"
#include "physics/element_types/Element_LIGH.h"
#include "physics/element_types/Element_LNTG.h"
#include "physics/element_types/Element_LO2.h"
#include "physics/element_types/Element_LOLZ.h"
#include "physics/element_types/Element_LOVE.h"
#include "physics/element_types/Element_LRBD.h"
#include "physics/element_types/Element_MERC.h"
#include "physics/element_types/Element_METL.h"
#include "physics/element_types/Element_MORT.h"
#include "physics/element_types/Element_MWAX.h"
#include "physics/element_types/Element_NBHL.h"
#include "physics/element_types/Element_NBLE.h"
#include "physics/element_types/Element_NEUT.h"
#include "physics/element_types/Element_NICE.h"
#include "physics/element_types/Element_NITR.h"
#include "physics/element_types/Element_NONE.h"
#include "physics/element_types/Element_NSCN.h"
#include "physics/element_types/Element_NTCT.h"
#include "physics/element_types/Element_NWHL.h"
#include "physics/element_types/Element_O2.h"
#include "physics/element_types/Element_OIL.h"
#include "physics/element_types/Element_PBCN.h"
#include "physics/element_types/Element_PCLN.h"
#include "physics/element_types/Element_PHOT.h"
#include "physics/element_types/Element_PIPE.h"
#include "physics/element_types/Element_PLEX.h"
#include "physics/element_types/Element_PLNT.h"
#include "physics/element_types/Element_PLSM.h"
#include "physics/element_types/Element_PLUT.h"
#include "physics/element_types/Element_PPIP.h"
#include "physics/element_types/Element_PQRT.h"
#include "physics/element_types/Element_PROT.h"
#include "physics/element_types/Element_PRTI.h"
#include "physics/element_types/Element_PRTO.h"
#include "physics/element_types/Element_PSCN.h"
#include "physics/element_types/Element_PSNS.h"
#include "physics/element_types/Element_PSTE.h"
#include "physics/element_types/Element_PSTN.h"
#include "physics/element_types/Element_PSTS.h"
#include "physics/element_types/Element_PTCT.h"
#include "physics/element_types/Element_PUMP.h"
#include "physics/element_types/Element_PVOD.h"
#include "physics/element_types/Element_QRTZ.h"
#include "physics/element_types/Element_RBDM.h"
#include "physics/element_types/Element_RIME.h"
#include "physics/element_types/Element_RPEL.h"
#include "physics/element_types/Element_SALT.h"
#include "physics/element_types/Element_SAND.h"
#include "physics/element_types/Element_SHLD1.h"
#include "physics/element_types/Element_SHLD2.h"
#include "physics/element_types/Element_SHLD3.h"
#include "physics/element_types/Element_SHLD4.h"
#include "physics/element_types/Element_SING.h"
#include "physics/element_types/Element_SLTW.h"
#include "physics/element_types/Element_SMKE.h"
#include "physics/element_types/Element_SNOW.h"
#include "physics/element_types/Element_SOAP.h"
#include "physics/element_types/Element_SPAWN.h"
#include "physics/element_types/Element_SPAWN2.h"
#include "physics/element_types/Element_SPNG.h"
#include "physics/element_types/Element_SPRK.h"
#include "physics/element_types/Element_STKM.h"
#include "physics/element_types/Element_STKM2.h"
#include "physics/element_types/Element_STNE.h"
#include "physics/element_types/Element_STOR.h"
#include "physics/element_types/Element_SWCH.h"
#include "physics/element_types/Element_TESC.h"
#include "physics/element_types/Element_THDR.h"
#include "physics/element_types/Element_THRM.h"
#include "physics/element_types/Element_TRON.h"
#include "physics/element_types/Element_TSNS.h"
#include "physics/element_types/Element_TTAN.h"
#include "physics/element_types/Element_TUNG.h"
#include "physics/element_types/Element_URAN.h"
#include "physics/element_types/Element_VIBR.h"
#include "physics/element_types/Element_VINE.h"
#include "physics/element_types/Element_VIRS.h"
#include "physics/element_types/Element_VOID.h"
#include "physics/element_types/Element_VRSG.h"
#include "physics/element_types/Element_VRSS.h"
#include "physics/element_types/Element_WARP.h"
#include "physics/element_types/Element_WATR.h"
#include "physics/element_types/Element_WAX.h"
#include "physics/element_types/Element_WHOL.h"
#include "physics/element_types/Element_WIFI.h"
#include "physics/element_types/Element_WIRE.h"
#include "physics/element_types/Element_WOOD.h"
#include "physics/element_types/Element_WTRV.h"
#include "physics/element_types/Element_YEST.h"

#include <iterator>

namespace
{
using RecordMaker = Element (*)();

// Builds the element's class object and keeps a plain copy of its record.
template <typename ElementClass> Element MakeRecord()
{
    // The class object is a temporary, and only its Element part is returned by value. A class
    // must therefore be constructible without arguments and put all its settings into the fields
    // of Element during construction; members it adds itself, or virtual overrides, would not
    // survive the conversion. Since every instantiation returns Element and takes nothing, they
    // all have the type RecordMaker and fit into one array, although each builds a different
    // class.
    return ElementClass();
}

// In id order: the position of a maker is the id of its element.
const RecordMaker kRecordMakers[] = {
    &MakeRecord<Element_NONE>,   &MakeRecord<Element_DUST>,  &MakeRecord<Element_WATR>,
    &MakeRecord<Element_OIL>,    &MakeRecord<Element_FIRE>,  &MakeRecord<Element_STNE>,
    &MakeRecord<Element_LAVA>,   &MakeRecord<Element_GUNP>,  &MakeRecord<Element_NITR>,
    &MakeRecord<Element_CLNE>,   &MakeRecord<Element_GAS>,   &MakeRecord<Element_PLEX>,
    &MakeRecord<Element_GOO>,    &MakeRecord<Element_ICEI>,  &MakeRecord<Element_METL>,
    &MakeRecord<Element_SPRK>,   &MakeRecord<Element_SNOW>,  &MakeRecord<Element_WOOD>,
    &MakeRecord<Element_NEUT>,   &MakeRecord<Element_PLUT>,  &MakeRecord<Element_PLNT>,
    &MakeRecord<Element_ACID>,   &MakeRecord<Element_VOID>,  &MakeRecord<Element_WTRV>,
    &MakeRecord<Element_CNCT>,   &MakeRecord<Element_DSTW>,  &MakeRecord<Element_SALT>,
    &MakeRecord<Element_SLTW>,   &MakeRecord<Element_DMND>,  &MakeRecord<Element_BMTL>,
    &MakeRecord<Element_BRMT>,   &MakeRecord<Element_PHOT>,  &MakeRecord<Element_URAN>,
    &MakeRecord<Element_WAX>,    &MakeRecord<Element_MWAX>,  &MakeRecord<Element_PSCN>,
    &MakeRecord<Element_NSCN>,   &MakeRecord<Element_LNTG>,  &MakeRecord<Element_INSL>,
    &MakeRecord<Element_BHOL>,   &MakeRecord<Element_WHOL>,  &MakeRecord<Element_RBDM>,
    &MakeRecord<Element_LRBD>,   &MakeRecord<Element_NTCT>,  &MakeRecord<Element_SAND>,
    &MakeRecord<Element_GLAS>,   &MakeRecord<Element_PTCT>,  &MakeRecord<Element_BGLA>,
    &MakeRecord<Element_THDR>,   &MakeRecord<Element_PLSM>,  &MakeRecord<Element_ETRD>,
    &MakeRecord<Element_NICE>,   &MakeRecord<Element_NBLE>,  &MakeRecord<Element_BTRY>,
    &MakeRecord<Element_LCRY>,   &MakeRecord<Element_STKM>,  &MakeRecord<Element_SWCH>,
    &MakeRecord<Element_SMKE>,   &MakeRecord<Element_DESL>,  &MakeRecord<Element_COAL>,
    &MakeRecord<Element_LO2>,    &MakeRecord<Element_O2>,    &MakeRecord<Element_INWR>,
    &MakeRecord<Element_YEST>,   &MakeRecord<Element_DYST>,  &MakeRecord<Element_THRM>,
    &MakeRecord<Element_GLOW>,   &MakeRecord<Element_BRCK>,  &MakeRecord<Element_CFLM>,
    &MakeRecord<Element_FIRW>,   &MakeRecord<Element_FUSE>,  &MakeRecord<Element_FSEP>,
    &MakeRecord<Element_AMTR>,   &MakeRecord<Element_BCOL>,  &MakeRecord<Element_PCLN>,
    &MakeRecord<Element_HSWC>,   &MakeRecord<Element_IRON>,  &MakeRecord<Element_MORT>,
    &MakeRecord<Element_LIFE>,   &MakeRecord<Element_DLAY>,  &MakeRecord<Element_CO2>,
    &MakeRecord<Element_DRIC>,   &MakeRecord<Element_CBNW>,  &MakeRecord<Element_STOR>,
    &MakeRecord<Element_PVOD>,   &MakeRecord<Element_CONV>,  &MakeRecord<Element_CAUS>,
    &MakeRecord<Element_LIGH>,   &MakeRecord<Element_TESC>,  &MakeRecord<Element_DEST>,
    &MakeRecord<Element_SPNG>,   &MakeRecord<Element_RIME>,  &MakeRecord<Element_FOG>,
    &MakeRecord<Element_BCLN>,   &MakeRecord<Element_LOVE>,  &MakeRecord<Element_DEUT>,
    &MakeRecord<Element_WARP>,   &MakeRecord<Element_PUMP>,  &MakeRecord<Element_FWRK>,
    &MakeRecord<Element_PIPE>,   &MakeRecord<Element_FRZZ>,  &MakeRecord<Element_FRZW>,
    &MakeRecord<Element_GRAV>,   &MakeRecord<Element_BIZR>,  &MakeRecord<Element_BIZRG>,
    &MakeRecord<Element_BIZRS>,  &MakeRecord<Element_INST>,  &MakeRecord<Element_ISOZ>,
    &MakeRecord<Element_ISZS>,   &MakeRecord<Element_PRTI>,  &MakeRecord<Element_PRTO>,
    &MakeRecord<Element_PSTE>,   &MakeRecord<Element_PSTS>,  &MakeRecord<Element_ANAR>,
    &MakeRecord<Element_VINE>,   &MakeRecord<Element_INVIS>, &MakeRecord<Element_116>,
    &MakeRecord<Element_SPAWN2>, &MakeRecord<Element_SPAWN>, &MakeRecord<Element_SHLD1>,
    &MakeRecord<Element_SHLD2>,  &MakeRecord<Element_SHLD3>, &MakeRecord<Element_SHLD4>,
    &MakeRecord<Element_LOLZ>,   &MakeRecord<Element_WIFI>,  &MakeRecord<Element_FILT>,
    &MakeRecord<Element_ARAY>,   &MakeRecord<Element_BRAY>,  &MakeRecord<Element_STKM2>,
    &MakeRecord<Element_BOMB>,   &MakeRecord<Element_C5>,    &MakeRecord<Element_SING>,
    &MakeRecord<Element_QRTZ>,   &MakeRecord<Element_PQRT>,  &MakeRecord<Element_EMP>,
    &MakeRecord<Element_BREC>,   &MakeRecord<Element_ELEC>,  &MakeRecord<Element_ACEL>,
    &MakeRecord<Element_DCEL>,   &MakeRecord<Element_BANG>,  &MakeRecord<Element_IGNT>,
    &MakeRecord<Element_BOYL>,   &MakeRecord<Element_GEL>,   &MakeRecord<Element_TRON>,
    &MakeRecord<Element_TTAN>,   &MakeRecord<Element_EXOT>,  &MakeRecord<Element_146>,
    &MakeRecord<Element_EMBR>,   &MakeRecord<Element_H2>,    &MakeRecord<Element_SOAP>,
    &MakeRecord<Element_NBHL>,   &MakeRecord<Element_NWHL>,  &MakeRecord<Element_MERC>,
    &MakeRecord<Element_PBCN>,   &MakeRecord<Element_GPMP>,  &MakeRecord<Element_CLST>,
    &MakeRecord<Element_WIRE>,   &MakeRecord<Element_GBMB>,  &MakeRecord<Element_FIGH>,
    &MakeRecord<Element_FRAY>,   &MakeRecord<Element_RPEL>,  &MakeRecord<Element_PPIP>,
    &MakeRecord<Element_DTEC>,   &MakeRecord<Element_DMG>,   &MakeRecord<Element_TSNS>,
    &MakeRecord<Element_VIBR>,   &MakeRecord<Element_BVBR>,  &MakeRecord<Element_CRAY>,
    &MakeRecord<Element_PSTN>,   &MakeRecord<Element_FRME>,  &MakeRecord<Element_GOLD>,
    &MakeRecord<Element_TUNG>,   &MakeRecord<Element_PSNS>,  &MakeRecord<Element_PROT>,
    &MakeRecord<Element_VIRS>,   &MakeRecord<Element_VRSS>,  &MakeRecord<Element_VRSG>,
    &MakeRecord<Element_GRVT>,   &MakeRecord<Element_DRAY>,  &MakeRecord<Element_CRMC>,
};
} // namespace

// The array names 180 makers, so the ids run from 0 (NONE) to 179 (CRMC). Two names help when
// checking the order by hand: Element_116 stands at position 116 and Element_146 at position 146.
// A new element needs its header included and its maker added at the end, where it would get id
// 180. Put before WATR instead, it would take id 2 and push WATR to 3 and every later element up
// by one, so anything that holds the old numbers would then mean other elements. Removing a maker
// shifts the later ones down in the same way.
std::vector<Element> BuildElementTable()
{
    // A fresh table is built on each call, so a change made to one returned table does not reach
    // another, and repeated calls pay for constructing every element again. It has to start empty:
    // the first record pushed must land at index 0. The vector may move its records to new storage
    // as it grows, so no pointer or reference to a record should be kept while the loop is still
    // running.
    std::vector<Element> table;
    // The loop takes its length from the array, so there is no separate count to update when a
    // maker is added. It runs strictly from front to back, which is what carries the id order over
    // into the table. The array holds only addresses of functions, which are constants, so it is
    // ready even if a table is built while other globals are still being initialised.
    for (RecordMaker makeRecord : kRecordMakers)
    {
        // Exactly one record is added per maker, so the table's size before the push is the id of
        // the element being added: with NONE and DUST already stored the size is 2, and WATR goes
        // to index 2. Skipping a maker here, for instance to leave out a disabled element, would
        // shift all the records after it; such an element still needs a record to hold its place.
        // If a constructor throws, the records made so far are destroyed with the local vector and
        // the caller receives no partial table.
        table.push_back(makeRecord());
    }
    // The vector goes to the caller by move or with no copy at all, so the records are not
    // constructed again, and the caller owns them from here on. Ids 0 to 179 are valid indices
    // into it; operator[] does not check its argument, so an id that comes from outside must be
    // compared with the size first.
    return table;
}
