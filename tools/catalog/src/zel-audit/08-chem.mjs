export default {
  code: 'CHEM',
  nameVi: 'An toàn hóa chất',
  nameEn: 'Chemical safety',
  groups: [
    {
      label: 'Lưu giữ hóa chất',
      items: [
        ['Kho hóa chất thông thoáng, có mái che, nền chống thấm và gờ hoặc khay chống tràn', 'The chemical store is ventilated and roofed, with an impermeable floor and bunds or spill trays'],
        ['Hóa chất không tương thích được lưu giữ tách biệt theo bảng tương thích', 'Incompatible chemicals are stored apart according to a compatibility chart'],
        ['Kho và khu vực sử dụng hóa chất có biển cảnh báo, nội quy và hạn chế người ra vào', 'Chemical stores and use areas have warning signs and rules, and access is restricted'],
      ],
    },
    {
      label: 'Thông tin và sử dụng hóa chất',
      items: [
        ['Mọi bao bì, can chiết rót đều có nhãn đầy đủ, kể cả bình chứa trung gian', 'All packages and decanted containers are fully labelled, including secondary containers'],
        ['Phiếu an toàn hóa chất (SDS) tiếng Việt có sẵn tại nơi sử dụng và người lao động biết cách tra cứu', 'Vietnamese safety data sheets are available at the point of use and workers know how to read them'],
        ['Danh mục hóa chất được cập nhật và khớp với hóa chất thực tế tại xưởng', 'The chemical inventory is current and matches the chemicals actually on the shop floor'],
        ['Người lao động tiếp xúc hóa chất được trang bị PPE phù hợp với khuyến cáo của SDS', 'Workers handling chemicals wear the PPE that the safety data sheet calls for'],
      ],
    },
    {
      label: 'Ứng phó sự cố hóa chất',
      items: [
        ['Bộ ứng phó tràn đổ, vòi rửa mắt và vòi tắm khẩn cấp có sẵn và hoạt động tốt', 'Spill kits, eyewash stations and emergency showers are in place and working'],
        ['Diễn tập ứng phó sự cố hóa chất được tổ chức và có biên bản', 'Chemical incident drills are held and recorded'],
      ],
    },
  ],
};
