export default {
  code: 'CERT',
  nameVi: 'Thiết bị / chứng nhận rủi ro cao',
  nameEn: 'Certification',
  groups: [
    {
      label: 'Thiết bị có yêu cầu nghiêm ngặt về ATVSLĐ',
      items: [
        ['Danh mục thiết bị có yêu cầu nghiêm ngặt (nồi hơi, bình chịu áp lực, cầu trục, xe nâng, thang máy…) được lập đầy đủ', 'The register of equipment with strict OSH requirements (boilers, pressure vessels, cranes, forklifts, lifts) is complete'],
        ['Thiết bị có yêu cầu nghiêm ngặt có giấy chứng nhận kiểm định còn hạn và tem kiểm định dán trên thiết bị', 'Every such item has a valid inspection certificate and an inspection sticker on the equipment'],
        ['Thiết bị được khai báo với cơ quan quản lý lao động khi đưa vào sử dụng', 'Equipment was declared to the labour authority when put into service'],
        ['Người vận hành thiết bị có yêu cầu nghiêm ngặt có chứng chỉ hoặc thẻ an toàn phù hợp', 'Operators of such equipment hold the appropriate certificate or safety card'],
        ['Hạn kiểm định được theo dõi; không sử dụng thiết bị đã quá hạn kiểm định', 'Inspection due dates are tracked and no equipment is used past its due date'],
      ],
    },
  ],
};
