<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.8" tiledversion="1.8.2" name="pieces" tilewidth="3830" tileheight="1200" tilecount="97" columns="0">
 <grid orientation="orthogonal" width="1" height="1"/>
 <tile id="0" type="disasterControler">
  <image width="1060" height="490" source="pictures/disasterControler.png"/>
 </tile>
 <tile id="1" type="eggs/areaEpidem">
  <image width="240" height="240" source="pictures/eggs/areaEpidem.png"/>
 </tile>
 <tile id="2" type="eggs/distanceEpidem">
  <image width="240" height="240" source="pictures/eggs/distanceEpidem.png"/>
 </tile>
 <tile id="3" type="eggs/egg">
  <image width="70" height="90" source="pictures/eggs/egg.png"/>
 </tile>
 <tile id="4" type="eggs/eggSliz">
  <image width="120" height="40" source="pictures/eggs/eggSliz.png"/>
 </tile>
 <tile id="5" type="fons/levelFon1">
  <image width="1498" height="842" source="pictures/fons/levelFon1.png"/>
 </tile>
 <tile id="6" type="fons/levelFon2">
  <image width="1498" height="842" source="pictures/fons/levelFon2.png"/>
 </tile>
 <tile id="7" type="fons/levelFon3">
  <image width="1498" height="842" source="pictures/fons/levelFon3.png"/>
 </tile>
 <tile id="8" type="fons/levelFon4">
  <image width="1498" height="842" source="pictures/fons/levelFon4.png"/>
 </tile>
 <tile id="9" type="ground/groundBasin">
  <image width="400" height="200" source="pictures/ground/groundBasin.png"/>
 </tile>
 <tile id="10" type="ground/groundBasinDesert">
  <image width="400" height="200" source="pictures/ground/groundBasinDesert.png"/>
 </tile>
 <tile id="11" type="ground/groundBasinDusk">
  <image width="400" height="200" source="pictures/ground/groundBasinDusk.png"/>
 </tile>
 <tile id="12" type="ground/groundBasinSnow">
  <image width="400" height="200" source="pictures/ground/groundBasinSnow.png"/>
 </tile>
 <tile id="13" type="ground/groundBlock">
  <image width="200" height="200" source="pictures/ground/groundBlock.png"/>
 </tile>
 <tile id="14" type="ground/groundBlockDesert">
  <image width="200" height="200" source="pictures/ground/groundBlockDesert.png"/>
 </tile>
 <tile id="15" type="ground/groundBlockDusk">
  <image width="200" height="200" source="pictures/ground/groundBlockDusk.png"/>
 </tile>
 <tile id="16" type="ground/groundBlockSnow">
  <image width="200" height="200" source="pictures/ground/groundBlockSnow.png"/>
 </tile>
 <tile id="17" type="ground/groundFlat">
  <image width="400" height="100" source="pictures/ground/groundFlat.png"/>
 </tile>
 <tile id="18" type="ground/groundFlatDesert">
  <image width="400" height="100" source="pictures/ground/groundFlatDesert.png"/>
 </tile>
 <tile id="19" type="ground/groundFlatDusk">
  <image width="400" height="100" source="pictures/ground/groundFlatDusk.png"/>
 </tile>
 <tile id="20" type="ground/groundFlatSnow">
  <image width="400" height="100" source="pictures/ground/groundFlatSnow.png"/>
 </tile>
 <tile id="21" type="ground/groundPillar">
  <image width="100" height="300" source="pictures/ground/groundPillar.png"/>
 </tile>
 <tile id="22" type="ground/groundPillarDesert">
  <image width="100" height="300" source="pictures/ground/groundPillarDesert.png"/>
 </tile>
 <tile id="23" type="ground/groundPillarDusk">
  <image width="100" height="300" source="pictures/ground/groundPillarDusk.png"/>
 </tile>
 <tile id="24" type="ground/groundPillarSnow">
  <image width="100" height="300" source="pictures/ground/groundPillarSnow.png"/>
 </tile>
 <tile id="25" type="ground/groundSlope">
  <image width="200" height="100" source="pictures/ground/groundSlope.png"/>
 </tile>
 <tile id="26" type="ground/groundSlopeDesert">
  <image width="200" height="100" source="pictures/ground/groundSlopeDesert.png"/>
 </tile>
 <tile id="27" type="ground/groundSlopeDusk">
  <image width="200" height="100" source="pictures/ground/groundSlopeDusk.png"/>
 </tile>
 <tile id="28" type="ground/groundSlopeSnow">
  <image width="200" height="100" source="pictures/ground/groundSlopeSnow.png"/>
 </tile>
 <tile id="29" type="ground/groundStep">
  <image width="400" height="200" source="pictures/ground/groundStep.png"/>
 </tile>
 <tile id="30" type="ground/groundStepDesert">
  <image width="400" height="200" source="pictures/ground/groundStepDesert.png"/>
 </tile>
 <tile id="31" type="ground/groundStepDusk">
  <image width="400" height="200" source="pictures/ground/groundStepDusk.png"/>
 </tile>
 <tile id="32" type="ground/groundStepSnow">
  <image width="400" height="200" source="pictures/ground/groundStepSnow.png"/>
 </tile>
 <tile id="33" type="ground/groundValley">
  <image width="400" height="200" source="pictures/ground/groundValley.png"/>
 </tile>
 <tile id="34" type="ground/groundValleyDesert">
  <image width="400" height="200" source="pictures/ground/groundValleyDesert.png"/>
 </tile>
 <tile id="35" type="ground/groundValleyDusk">
  <image width="400" height="200" source="pictures/ground/groundValleyDusk.png"/>
 </tile>
 <tile id="36" type="ground/groundValleySnow">
  <image width="400" height="200" source="pictures/ground/groundValleySnow.png"/>
 </tile>
 <tile id="37" type="icons/iconBallLightning">
  <image width="70" height="70" source="pictures/icons/iconBallLightning.png"/>
 </tile>
 <tile id="38" type="icons/iconBees">
  <image width="70" height="70" source="pictures/icons/iconBees.png"/>
 </tile>
 <tile id="39" type="icons/iconEarthquake">
  <image width="70" height="70" source="pictures/icons/iconEarthquake.png"/>
 </tile>
 <tile id="40" type="icons/iconEpidemic">
  <image width="70" height="70" source="pictures/icons/iconEpidemic.png"/>
 </tile>
 <tile id="41" type="icons/iconFire">
  <image width="70" height="70" source="pictures/icons/iconFire.png"/>
 </tile>
 <tile id="42" type="icons/iconFlood">
  <image width="70" height="70" source="pictures/icons/iconFlood.png"/>
 </tile>
 <tile id="43" type="icons/iconHail">
  <image width="70" height="70" source="pictures/icons/iconHail.png"/>
 </tile>
 <tile id="44" type="icons/iconLandslide">
  <image width="70" height="70" source="pictures/icons/iconLandslide.png"/>
 </tile>
 <tile id="45" type="icons/iconWind">
  <image width="70" height="70" source="pictures/icons/iconWind.png"/>
 </tile>
 <tile id="46" type="joints/clamp">
  <image width="40" height="40" source="pictures/joints/clamp.png"/>
 </tile>
 <tile id="47" type="joints/clampEgg">
  <image width="40" height="30" source="pictures/joints/clampEgg.png"/>
 </tile>
 <tile id="48" type="joints/hinge">
  <image width="40" height="40" source="pictures/joints/hinge.png"/>
 </tile>
 <tile id="49" type="joints/pin">
  <image width="24" height="24" source="pictures/joints/pin.png"/>
 </tile>
 <tile id="50" type="menu/menuFon">
  <image width="2100" height="1200" source="pictures/menu/menuFon.png"/>
 </tile>
 <tile id="51" type="menu/oblMenu">
  <image width="320" height="150" source="pictures/menu/oblMenu.png"/>
 </tile>
 <tile id="52" type="objOblGradd">
  <image width="1400" height="260" source="pictures/objOblGradd.png"/>
 </tile>
 <tile id="53" type="objects/butter">
  <image width="100" height="50" source="pictures/objects/butter.png"/>
 </tile>
 <tile id="54" type="objects/chain">
  <image width="40" height="296" source="pictures/objects/chain.png"/>
 </tile>
 <tile id="55" type="objects/chainLink">
  <image width="20" height="40" source="pictures/objects/chainLink.png"/>
 </tile>
 <tile id="56" type="objects/dynamite">
  <image width="40" height="80" source="pictures/objects/dynamite.png"/>
 </tile>
 <tile id="57" type="objects/glass">
  <image width="25" height="150" source="pictures/objects/glass.png"/>
 </tile>
 <tile id="58" type="objects/metalBeam">
  <image width="200" height="25" source="pictures/objects/metalBeam.png"/>
 </tile>
 <tile id="59" type="objects/metalBeamScale">
  <image width="200" height="25" source="pictures/objects/metalBeamScale.png"/>
 </tile>
 <tile id="60" type="objects/plankShort">
  <image width="100" height="25" source="pictures/objects/plankShort.png"/>
 </tile>
 <tile id="61" type="objects/stone">
  <image width="100" height="100" source="pictures/objects/stone.png"/>
 </tile>
 <tile id="62" type="objects/wall">
  <image width="50" height="200" source="pictures/objects/wall.png"/>
 </tile>
 <tile id="63" type="objects/wallBarrier">
  <image width="50" height="200" source="pictures/objects/wallBarrier.png"/>
 </tile>
 <tile id="64" type="objects/wallTilt">
  <image width="50" height="200" source="pictures/objects/wallTilt.png"/>
 </tile>
 <tile id="65" type="selector/iconLevel">
  <image width="180" height="180" source="pictures/selector/iconLevel.png"/>
 </tile>
 <tile id="66" type="selector/selectorFon">
  <image width="2100" height="1200" source="pictures/selector/selectorFon.png"/>
 </tile>
 <tile id="67" type="shop/shop">
  <image width="3830" height="745" source="pictures/shop/shop.png"/>
 </tile>
 <tile id="68" type="tutorial/fingerSelect">
  <image width="520" height="120" source="pictures/tutorial/fingerSelect.png"/>
 </tile>
 <tile id="69" type="tutorial/fingerStart">
  <image width="80" height="220" source="pictures/tutorial/fingerStart.png"/>
 </tile>
 <tile id="70" type="tutorial/fingerStart2">
  <image width="80" height="220" source="pictures/tutorial/fingerStart2.png"/>
 </tile>
 <tile id="71" type="tutorial/fingerStartRazlom">
  <image width="80" height="220" source="pictures/tutorial/fingerStartRazlom.png"/>
 </tile>
 <tile id="72" type="tutorial/hintText">
  <image width="1620" height="110" source="pictures/tutorial/hintText.png"/>
 </tile>
 <tile id="73" type="tutorial/picBoom">
  <image width="240" height="200" source="pictures/tutorial/picBoom.png"/>
 </tile>
 <tile id="74" type="world/blow">
  <image width="40" height="40" source="pictures/world/blow.png"/>
 </tile>
 <tile id="75" type="world/blowButter">
  <image width="40" height="40" source="pictures/world/blowButter.png"/>
 </tile>
 <tile id="76" type="world/fireBall">
  <image width="120" height="120" source="pictures/world/fireBall.png"/>
 </tile>
 <tile id="77" type="world/fireBlow">
  <image width="70" height="70" source="pictures/world/fireBlow.png"/>
 </tile>
 <tile id="78" type="world/flyingFire">
  <image width="80" height="80" source="pictures/world/flyingFire.png"/>
 </tile>
 <tile id="79" type="world/grad">
  <image width="16" height="16" source="pictures/world/grad.png"/>
 </tile>
 <tile id="80" type="world/iskra">
  <image width="8" height="8" source="pictures/world/iskra.png"/>
 </tile>
 <tile id="81" type="world/nozh">
  <image width="100" height="100" source="pictures/world/nozh.png"/>
 </tile>
 <tile id="82" type="world/oskolkiBee">
  <image width="18" height="19" source="pictures/world/oskolkiBee.png"/>
 </tile>
 <tile id="83" type="world/oskolkiButter">
  <image width="95" height="45" source="pictures/world/oskolkiButter.png"/>
 </tile>
 <tile id="84" type="world/oskolkiDynamite">
  <image width="31" height="76" source="pictures/world/oskolkiDynamite.png"/>
 </tile>
 <tile id="85" type="world/oskolkiEgg">
  <image width="70" height="60" source="pictures/world/oskolkiEgg.png"/>
 </tile>
 <tile id="86" type="world/oskolkiGlass">
  <image width="30" height="130" source="pictures/world/oskolkiGlass.png"/>
 </tile>
 <tile id="87" type="world/oskolkiPlank">
  <image width="190" height="25" source="pictures/world/oskolkiPlank.png"/>
 </tile>
 <tile id="88" type="world/partGo">
  <image width="30" height="10" source="pictures/world/partGo.png"/>
 </tile>
 <tile id="89" type="world/plank">
  <image width="200" height="25" source="pictures/world/plank.png"/>
 </tile>
 <tile id="90" type="world/rock">
  <image width="256" height="256" source="pictures/world/rock.png"/>
 </tile>
 <tile id="91" type="world/strelkaWind">
  <image width="160" height="100" source="pictures/world/strelkaWind.png"/>
 </tile>
 <tile id="92" type="world/traceFireBall">
  <image width="12" height="12" source="pictures/world/traceFireBall.png"/>
 </tile>
 <tile id="93" type="world/uley">
  <image width="150" height="196" source="pictures/world/uley.png"/>
 </tile>
 <tile id="94" type="world/vetrinka">
  <image width="140" height="16" source="pictures/world/vetrinka.png"/>
 </tile>
 <tile id="95" type="world/water">
  <image width="1800" height="520" source="pictures/world/water.png"/>
 </tile>
 <tile id="96" type="world/waterLine">
  <image width="1600" height="10" source="pictures/world/waterLine.png"/>
 </tile>
</tileset>
